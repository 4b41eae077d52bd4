// The pieces of .odt files read from content.xml against the office's own reading of the same
// documents, piece by piece: documents the office wrote (from the Word corpus and the sample
// report) and hand-written ones.
#include "libreofficelayout.h"
#include "office/odttextreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Adjacent text pieces as one: the office cuts text where its formatting changes.
QList<WriterTextPart> joined(const QList<WriterTextPart> &parts)
{
    QList<WriterTextPart> result;
    for (const WriterTextPart &part : parts) {
        if (part.kind == WriterTextPart::Kind::Text && part.text.isEmpty())
            continue;
        if (part.kind == WriterTextPart::Kind::Text && !result.isEmpty() && result.last().kind == WriterTextPart::Kind::Text)
            result.last().text += part.text;
        else
            result.append(part);
    }
    return result;
}

std::string describe(const QList<WriterTextPart> &parts)
{
    QString text;
    for (const WriterTextPart &part : parts)
        text += QStringLiteral("[%1:%2|%3]").arg(int(part.kind)).arg(part.text, part.code);
    return text.toStdString();
}

class OdtTextReaderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        work = new QTemporaryDir;
        const QDir corpus(QStringLiteral(GEOLREP_SOURCE_DIR "/tests/data/office"));
        QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work->filePath(QStringLiteral("profile"))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("odt"), QStringLiteral("--outdir"),
                              work->path()};
        for (const QString &name : corpus.entryList({QStringLiteral("*.docx")}))
            arguments << corpus.filePath(name);
        ASSERT_EQ(QProcess::execute(QStringLiteral("soffice"), arguments), 0);
        QFile::copy(QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/text/report.odt"), work->filePath(QStringLiteral("report.odt")));
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_contents_documents.py"), work->path()}),
                  0);
        for (const char *name : {"headings.odt"})
            QFile::copy(work->filePath(QStringLiteral("contents/") + QLatin1String(name)), work->filePath(QLatin1String(name)));
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_odt_documents.py"),
                                                                work->path(), work->path()}),
                  0);
    }
    static void TearDownTestSuite()
    {
        delete work;
        work = nullptr;
    }

    // The office reads a copy under a name that it does not take for an .odt file of its own.
    QList<WriterTextPart> officeParts(const QString &path)
    {
        const QString copy = path + QStringLiteral(".bin");
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(path, copy));
        return layout.textParts(copy);
    }

    static inline QTemporaryDir *work = nullptr;
    LibreOfficeLayout layout;
};

}

// Whatever the file reader gives is what the office gives; and the office's pieces of an .odt
// are the same whichever way they were read.
TEST_F(OdtTextReaderTest, ReadsWhatTheOfficeReadsOrGivesUp)
{
    const QStringList documents = QDir(work->path()).entryList({QStringLiteral("*.odt")});
    ASSERT_EQ(documents.size(), 14) << documents.join(QLatin1Char(' ')).toStdString();
    QStringList trusted;
    for (const QString &name : documents) {
        const QString path = work->filePath(name);
        const OdtTextReader::Result result = OdtTextReader::read(path);
        const QList<WriterTextPart> office = joined(officeParts(path));
        EXPECT_EQ(describe(joined(layout.textParts(path))), describe(office)) << name.toStdString();
        if (!result.ok) {
            std::printf("%s: not read from the file: %s\n", qPrintable(name), qPrintable(result.message));
            continue;
        }
        // Fields the office computes anew show other texts than the file keeps: then it is asked.
        if (result.shownText != OdtTextReader::withoutLineEnds(layout.bodyText(path)))
            continue;
        trusted << name;
        EXPECT_EQ(describe(joined(result.parts)), describe(office)) << name.toStdString();
    }
    layout.finish();
    std::printf("read from the file and trusted: %s\n", qPrintable(trusted.join(QLatin1Char(' '))));
    for (const char *name : {"blocks.odt", "breaks.odt", "headings.odt", "objects-plain.odt", "report.odt", "spaces.odt", "table.odt"})
        EXPECT_TRUE(trusted.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(OdtTextReader::read(work->filePath(QStringLiteral("repeated.odt"))).ok);
}

// The paragraphs read from the document the office saved sit on the pages the office's
// own cursor finds them on, and make its body text; the 300-page document has no break
// but those of its layout.
TEST_F(OdtTextReaderTest, SavedParagraphsSitOnTheOfficesOwnPages)
{
    const QDir corpus(QStringLiteral(GEOLREP_SOURCE_DIR "/tests/data/office"));
    QStringList documents;
    for (const QString &name : QDir(work->path()).entryList({QStringLiteral("*.odt")}))
        documents << work->filePath(name);
    for (const QString &name : corpus.entryList({QStringLiteral("*.docx"), QStringLiteral("*.doc")}))
        documents << corpus.filePath(name);
    documents << work->filePath(QStringLiteral("contents/headings.docx"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/bench/make_contents_document.py"),
                                                            work->filePath(QStringLiteral("long.odt"))}),
              0);
    documents << work->filePath(QStringLiteral("long.odt"));
    for (const QString &path : documents) {
        // The office's body text has a table in a table's cell only in part, and keeps
        // deleted text and a form field's text that the saved file keeps apart: such
        // documents are walked, and their pages laid out where asked for. No other page is
        // asked for: the others' pages come from the saved document or not at all.
        const QString name = QFileInfo(path).completeBaseName();
        const bool walked = name == QLatin1String("nested") || name == QLatin1String("objects");
        // The body text asked for first, as a link check would: laid out for the paragraphs,
        // the document's fields come up to date (headings.docx keeps an old SEQ result), and
        // the body text asked for after them must be the new one.
        layout.bodyText(path);
        const QList<DocumentParagraph> paragraphs = layout.paragraphs(path, [walked](const DocumentParagraph &) { return walked; });
        QStringList texts;
        for (const DocumentParagraph &paragraph : paragraphs)
            texts << paragraph.text;
        if (!walked) {
            EXPECT_EQ(texts.join(QLatin1Char('\n')), layout.bodyText(path)) << path.toStdString();
        }
        // Every paragraph of a short document; forty spread over a long one.
        const qsizetype step = std::max<qsizetype>(1, paragraphs.size() / 40);
        for (qsizetype i = 0; i < paragraphs.size(); i += step)
            EXPECT_EQ(paragraphs.at(i).page, layout.pageAt(path, paragraphs.at(i).bodyOffset))
                << path.toStdString() << ", paragraph " << i << ": " << paragraphs.at(i).text.left(40).toStdString();
    }
    EXPECT_GE(layout.pageCount(work->filePath(QStringLiteral("long.odt"))), 300);
}
