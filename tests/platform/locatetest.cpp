// geolrep locate with the office of its own (headless, no display): Word's positions of a
// document with a table, a field and a page break, both ways, and its refusals.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

// The fixture shares one set of generated office documents across every test of the suite; each
// test runs the tool as a separate process against them.
class LocateTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The documents are made once for the whole suite by the Python script, which must exit
        // with 0 before any test can use them.
        documents = new QTemporaryDir;
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_office_documents.py"), documents->path()}),
                  0);
    }
    static void TearDownTestSuite()
    {
        // Deleting the temporary directory removes the generated documents with it.
        delete documents;
        documents = nullptr;
    }

    // The path is built without checking that the file exists, so a missing name can be passed on
    // to test the tool's refusal.
    static QString document(const QString &name) { return documents->filePath(name); }

    // Prepends the locate subcommand, so callers pass only the document and the position or the
    // --text options.
    static TestSupport::ToolRun locate(const QStringList &arguments) { return TestSupport::runGeolrep(QStringList{QStringLiteral("locate")} + arguments); }

    static inline QTemporaryDir *documents = nullptr;
};

}

TEST_F(LocateTest, PositionsGiveTheirPageAndText)
{
    // The target paragraph is its sentence thirty times over. Position 76 lies 8 characters past
    // 68, so the expected line is the same text with its first 8 characters, "Целевой ", dropped:
    // the tool prints from the position to the paragraph's end.
    const QString target = QStringLiteral("Целевой абзац отчёта, в который щёлкают. ").repeated(30);
    // Positions are kept as strings because they go to the tool as command-line arguments.
    const struct
    {
        const char *position;
        QString printed;
    } cases[] = {
        {"0", QStringLiteral("страница 1: Глава 1. Общие сведения\n")},
        {"27", QStringLiteral("страница 1: Б1\n")},                       // a cell past the first one's mark
        {"50", QStringLiteral("страница 1: 1 из отчёта\n")},              // inside the field's code: the field
        {"68", QStringLiteral("страница 1: ") + target + QLatin1Char('\n')},
        {"76", QStringLiteral("страница 1: ") + target.mid(8) + QLatin1Char('\n')},
        {"1314", QStringLiteral("страница 2: После разрыва\n")},
        {"1328", QStringLiteral("страница 2: Последний абзац\n")},
    };
    for (const auto &each : cases) {
        // Each case is a separate run of the tool on the same document.
        const TestSupport::ToolRun run = locate({document(QStringLiteral("text/words.docx")), QString::fromLatin1(each.position)});
        EXPECT_EQ(run.exitCode, 0) << each.position << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, each.printed) << each.position;
    }
    // Documents of the office's own format count by the same rules.
    const TestSupport::ToolRun odt = locate({document(QStringLiteral("text/a.odt")), QStringLiteral("22")});
    EXPECT_EQ(odt.out, QStringLiteral("страница 1: строка 003\n")) << odt.err.toStdString();
}

TEST_F(LocateTest, TextsGiveTheirParagraphsPosition)
{
    // Mixed case still finds "Последний абзац". The reply puts the position before the page, the
    // reverse of a position lookup, and gives 1328, the same position as the case above.
    TestSupport::ToolRun run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("последний АБЗАЦ")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1328 страница 2\n"));
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("Б2")});
    EXPECT_EQ(run.out, QStringLiteral("34 страница 1\n")) << run.err.toStdString();
    // A text that occurs nowhere exits with 1, prints nothing on standard output and explains on
    // standard error.
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("нигде нет")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("не найден"))) << run.err.toStdString();
}

TEST_F(LocateTest, WhatCannotBeLocated)
{
    // A position far past the text's end exits with 1, the same code as a text not found.
    TestSupport::ToolRun run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("99999")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("за концом текста"))) << run.err.toStdString();
    // A missing document exits with 2, apart from the lookups that fail.
    run = locate({document(QStringLiteral("text/нет.docx")), QStringLiteral("5")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не найден"))) << run.err.toStdString();
    // A position that is not a number gets the usage message, also with exit code 2.
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("пять")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Использование: geolrep locate"))) << run.err.toStdString();
}
