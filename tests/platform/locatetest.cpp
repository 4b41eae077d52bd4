// geolrep locate with the office of its own (headless, no display): Word's positions of a
// document with a table, a field and a page break, both ways, and its refusals.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "toolrun.h"

#include <gtest/gtest.h>

namespace {

class LocateTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        documents = new QTemporaryDir;
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_office_documents.py"), documents->path()}),
                  0);
    }
    static void TearDownTestSuite()
    {
        delete documents;
        documents = nullptr;
    }

    static QString document(const QString &name) { return documents->filePath(name); }

    static ToolRun locate(const QStringList &arguments) { return runGeolrep(QStringList{QStringLiteral("locate")} + arguments); }

    static inline QTemporaryDir *documents = nullptr;
};

}

TEST_F(LocateTest, PositionsGiveTheirPageAndText)
{
    const QString target = QStringLiteral("Целевой абзац отчёта, в который щёлкают. ").repeated(30);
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
        const ToolRun run = locate({document(QStringLiteral("text/words.docx")), QString::fromLatin1(each.position)});
        EXPECT_EQ(run.status, 0) << each.position << ": " << run.errors.toStdString();
        EXPECT_EQ(run.output, each.printed) << each.position;
    }
    // Documents of the office's own format count by the same rules.
    const ToolRun odt = locate({document(QStringLiteral("text/a.odt")), QStringLiteral("22")});
    EXPECT_EQ(odt.output, QStringLiteral("страница 1: строка 003\n")) << odt.errors.toStdString();
}

TEST_F(LocateTest, TextsGiveTheirParagraphsPosition)
{
    ToolRun run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("последний АБЗАЦ")});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("1328 страница 2\n"));
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("Б2")});
    EXPECT_EQ(run.output, QStringLiteral("34 страница 1\n")) << run.errors.toStdString();
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("--text"), QStringLiteral("нигде нет")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_TRUE(run.errors.contains(QStringLiteral("не найден"))) << run.errors.toStdString();
}

TEST_F(LocateTest, WhatCannotBeLocated)
{
    ToolRun run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("99999")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("за концом текста"))) << run.errors.toStdString();
    run = locate({document(QStringLiteral("text/нет.docx")), QStringLiteral("5")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("не найден"))) << run.errors.toStdString();
    run = locate({document(QStringLiteral("text/words.docx")), QStringLiteral("пять")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Использование: geolrep locate"))) << run.errors.toStdString();
}
