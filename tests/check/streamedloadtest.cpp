#include "check/schemavalidator.h"
#include "checkfixtures.h"
#include "testdoubles.h"
#include "testsupport.h"
#include "xml/descriptionloader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

struct Load
{
    LoadedDescription loaded;
    QStringList shown;
};

// How a file is read: validated or not, every row or the levels alone.
struct Reading
{
    bool validated = true;
    bool levelsOnly = false;
};

std::string nameOf(const QString &path, const Reading &reading)
{
    return QFileInfo(path).fileName().toStdString() + (reading.validated ? "" : ", not validated")
        + (reading.levelsOnly ? ", levels only" : "");
}

Load load(const QString &path, const Reading &reading, bool onePass)
{
    SchemaValidator validator;
    RecordingMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &validator;
    options.skipValidation = !reading.validated;
    options.levelsOnly = reading.levelsOnly;
    options.onePass = onePass;
    options.programDirectory = TestSupport::binDir();
    Load result{DescriptionLoader::load(path, options), messages.shown};
    return result;
}

QString rowsText(const QList<TSectType> &rows)
{
    QString text;
    for (const TSectType &row : rows) {
        text += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9\n")
                    .arg(row.vLevel)
                    .arg(row.vTitle)
                    .arg(row.vServ)
                    .arg(row.vText, row.vSectNum, row.vPageNum, row.vFilePath, row.vFilePage, row.vAddress);
    }
    return text;
}

// Whatever path a load takes, its outcome is the whole tree's.
void expectSameLoad(const QString &path, const Reading &reading, bool &streamed)
{
    const Load stream = load(path, reading, true);
    const Load tree = load(path, reading, false);
    SCOPED_TRACE(nameOf(path, reading));
    ASSERT_FALSE(tree.loaded.streamed);
    streamed = stream.loaded.streamed;
    EXPECT_EQ(stream.loaded.ok(), tree.loaded.ok());
    EXPECT_EQ(stream.loaded.errorText(), tree.loaded.errorText());
    EXPECT_EQ(stream.shown, tree.shown);
    EXPECT_EQ(stream.loaded.schemaFileName, tree.loaded.schemaFileName);
    ASSERT_EQ(stream.loaded.validation.has_value(), tree.loaded.validation.has_value());
    if (tree.loaded.validation) {
        EXPECT_EQ(stream.loaded.validation->status, tree.loaded.validation->status);
        EXPECT_EQ(stream.loaded.validation->message, tree.loaded.validation->message);
    }
    if (!tree.loaded.ok())
        return;
    EXPECT_EQ(rowsText(stream.loaded.model.vMainEls).toStdString(), rowsText(tree.loaded.model.vMainEls).toStdString());
    EXPECT_EQ(rowsText(stream.loaded.model.vIlls).toStdString(), rowsText(tree.loaded.model.vIlls).toStdString());
    EXPECT_EQ(rowsText(stream.loaded.model.vTabls).toStdString(), rowsText(tree.loaded.model.vTabls).toStdString());
    // Every field too; the lists above only say where they differ.
    EXPECT_TRUE(stream.loaded.model == tree.loaded.model);
}

QByteArray sampleDescription()
{
    return TestSupport::readFile(TestSupport::sourceDir() + QStringLiteral("/tests/data/descriptions/sample.xml"));
}

// A variant written into dir and read both ways; whether the one pass read it.
bool expectSameLoadOf(const QTemporaryDir &dir, const char *name, const QByteArray &bytes, const Reading &reading)
{
    const QString path = dir.filePath(QLatin1String(name) + QStringLiteral(".xml"));
    TestSupport::writeFile(path, bytes);
    bool streamed = false;
    expectSameLoad(path, reading, streamed);
    return streamed;
}

// The same description saved by libxml2 in another encoding.
QByteArray encoded(const QByteArray &bytes, const char *encoding)
{
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, 0);
    xmlChar *out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, encoding);
    QByteArray result(reinterpret_cast<const char *>(out), size);
    xmlFree(out);
    xmlFreeDoc(doc);
    return result;
}

}

TEST(StreamedLoadTest, EveryCorpusDescriptionLoadsAsTheWholeTreeLoadsIt)
{
    const QDir corpus(TestSupport::sourceDir() + QStringLiteral("/tests/data/descriptions"));
    QStringList streamed;
    QStringList streamedUnvalidated;
    for (const QString &name : corpus.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        for (const Reading reading : {Reading{true, false}, Reading{true, true}, Reading{false, false}}) {
            bool wasStreamed = false;
            expectSameLoad(corpus.filePath(name), reading, wasStreamed);
            if (wasStreamed && !reading.levelsOnly)
                (reading.validated ? streamed : streamedUnvalidated) << name;
        }
    }
    // The valid descriptions take the one pass, whatever their layout; the others, and those
    // whose schema the program does not take, are read as a whole to be told about.
    const QStringList valid{QStringLiteral("acceptance.xml"), QStringLiteral("empty-lists.xml"),
                            QStringLiteral("missing-files.xml"), QStringLiteral("pretty.xml"),
                            QStringLiteral("sample.xml")};
    EXPECT_EQ(streamed, valid);
    // Unvalidated, an invalid value is read as it stands too, when everything is in its place.
    for (const QString &name : valid)
        EXPECT_TRUE(streamedUnvalidated.contains(name)) << name.toStdString();
    for (const char *name : {"entity.xml", "not-xml.xml", "truncated.xml", "no-header.xml", "bad-level.xml"})
        EXPECT_FALSE(streamedUnvalidated.contains(QLatin1String(name))) << name;
}

// Valid descriptions with what the corpus does not show.
TEST(StreamedLoadTest, ValidVariantsLoadAsTheWholeTreeLoadsThem)
{
    const QByteArray sample = sampleDescription();
    struct Variant
    {
        const char *name;
        QByteArray bytes;
        bool streamed;
    };
    const QByteArray header = "<Header ";
    const Variant variants[] = {
        {"windows-1251", encoded(sample, "windows-1251"), true},
        {"a row deeper than the lists show", CheckFixtures::replaceFirst(sample, "<SectionLink level=\"1\"", "<SectionLink level=\"6\""), true},
        {"a document type", CheckFixtures::replaceFirst(sample, header, "<!DOCTYPE Header []>" + header), false},
        // The validator's layer keeps namespace errors from the reader; the thread's handler hears them.
        {"an undeclared prefix",
         CheckFixtures::replaceFirst(CheckFixtures::replaceFirst(sample, "<ReportTitle>", "<p:ReportTitle>"), "</ReportTitle>",
                                     "</p:ReportTitle>"),
         false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Variant &variant : variants)
        EXPECT_EQ(expectSameLoadOf(dir, variant.name, variant.bytes, Reading()), variant.streamed) << variant.name;
}

// Unvalidated, the whole tree's load finds a list's entry or a field by its name wherever it
// lies; the one pass leaves a file with one out of its place to it.
TEST(StreamedLoadTest, ElementsOutOfTheirPlaceAreReadAsTheWholeTreeReadsThem)
{
    const QByteArray sample = sampleDescription();
    const QByteArray entry = "<Critique level=\"0\" pagenum=\"3\" description=\"x\"><ArticleLink type_ver=\"\"><FilePath>a.odt</FilePath>"
                             "<BeginPage pagenum=\"3\"/><EndPage line=\"\" pagenum=\"\"/></ArticleLink></Critique>";
    const struct
    {
        const char *name;
        QByteArray bytes;
    } variants[] = {
        {"an entry among the fields", CheckFixtures::replaceFirst(sample, "</ReportTitle>", "</ReportTitle>" + entry)},
        {"an entry right under the root", CheckFixtures::replaceFirst(sample, "<BlockTechnolInf>", entry + "<BlockTechnolInf>")},
        {"an author inside an entry",
         CheckFixtures::replaceFirst(sample, "</TitlePage>",
                                     "<Authors doc_date=\"0001-01-01\" rank=\"геолог\"><Name lastname=\"Иванов\" "
                                     "fathersname=\"\" firstname=\"Иван\"/></Authors></TitlePage>")},
        {"an entry inside a section", CheckFixtures::replaceFirst(sample, "</SectionLink>", "</SectionLink>" + entry)},
        {"an entry among the sections", CheckFixtures::replaceFirst(sample, "<Sections>", "<Sections>" + entry)},
        {"an entry in a second Sections element",
         CheckFixtures::replaceFirst(sample, "</BlockMainElements>", "<Sections>" + entry + "</Sections></BlockMainElements>")},
        {"an author as a top section",
         CheckFixtures::replaceFirst(sample, "<Sections>",
                                     "<Sections><Authors doc_date=\"0001-01-01\" rank=\"геолог\"><Name lastname=\"Иванов\" "
                                     "fathersname=\"\" firstname=\"Иван\"/></Authors>")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &variant : variants)
        expectSameLoadOf(dir, variant.name, variant.bytes, Reading{false, false});
}
