// geolrep contents with the office of its own (headless, no display): the headings and
// captions of hand-made documents, with their pages and Word positions, and the refusals.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

class ContentsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        documents = new QTemporaryDir;
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_contents_documents.py"), documents->path()}),
                  0);
    }
    static void TearDownTestSuite()
    {
        delete documents;
        documents = nullptr;
    }

    static QString document(const QString &name) { return documents->filePath(QStringLiteral("contents/") + name); }

    static inline QTemporaryDir *documents = nullptr;
};

}

// Word counts 44 positions before the first heading: the table's cells and marks (14) and
// the paragraph with the PAGE field (30). The SEQ fields' results stored in the file (3
// and 2) are out of date: laid out as for printing, each is the first of its kind, 1.
TEST_F(ContentsTest, AWordDocumentsHeadingsAndCaptionsInOrder)
{
    const TestSupport::ToolRun run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("headings.docx"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("sections\t0\t1\t1\t44\tГеологическое строение\n"
                                         "sections\t1\t1.1\t1\t82\tСтратиграфия\n"
                                         "sections\t2\t2.1.1\t1\t95\tИнтрузии\n"
                                         "sections\t3\t\t1\t110\tДайки\n"
                                         "illustrations\t0\t1\t1\t116\tСхема участка\n"
                                         "illustrations\t0\t1\t1\t142\tКарта\n"
                                         "tables\t0\t1\t1\t188\tРесурсы\n"
                                         "tables\t0\t1\t1\t207\tЗапасы\n"
                                         "sections\t0\t2\t2\t249\tМетодика работ\n"))
        << run.err.toStdString();
}

// In the office's own format the positions are counted from what the office reads; each
// one leads back to its paragraph.
TEST_F(ContentsTest, AnOfficeDocumentsEntriesLeadBackToTheirParagraphs)
{
    const QString path = document(QStringLiteral("headings.odt"));
    const TestSupport::ToolRun run = TestSupport::runGeolrep({QStringLiteral("contents"), path, QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(run.out.toUtf8()).array();
    const struct
    {
        const char *list;
        int level;
        const char *number;
        int page;
        const char *text;
        const char *paragraph;
    } expected[] = {
        {"sections", 0, "1", 1, "Введение", "1 Введение"},
        {"sections", 1, "1.1", 1, "Задачи работ", "1.1. Задачи работ"},
        {"sections", 2, "", 1, "Участок Северный", "Участок Северный"},
        {"illustrations", 0, "1", 1, "Схема участка", "Рисунок 1 – Схема участка"},
        {"illustrations", 0, "2", 1, "Разрез", "Иллюстрация 2: Разрез"},
        {"tables", 0, "1", 1, "Ресурсы", "Таблица 1 – Ресурсы"},
        {"sections", 0, "", 2, "Глава 2 Методика", "Глава 2 Методика"},
    };
    ASSERT_EQ(entries.size(), std::size(expected)) << run.out.toStdString();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        const auto &want = expected[i];
        EXPECT_EQ(entry.value(QStringLiteral("list")).toString(), QString::fromLatin1(want.list)) << i;
        EXPECT_EQ(entry.value(QStringLiteral("level")).toInt(), want.level) << i;
        EXPECT_EQ(entry.value(QStringLiteral("number")).toString(), QString::fromUtf8(want.number)) << i;
        EXPECT_EQ(entry.value(QStringLiteral("page")).toInt(), want.page) << i;
        EXPECT_EQ(entry.value(QStringLiteral("text")).toString(), QString::fromUtf8(want.text)) << i;
        const QString position = QString::number(entry.value(QStringLiteral("position")).toInteger());
        const TestSupport::ToolRun located = TestSupport::runGeolrep({QStringLiteral("locate"), path, position});
        EXPECT_EQ(located.out, QStringLiteral("страница %1: %2\n").arg(want.page).arg(QString::fromUtf8(want.paragraph)))
            << i << ": " << located.err.toStdString();
    }
}

// Headings the outline numbers have their numbers only where the office shows them; a
// list between them keeps its own.
TEST_F(ContentsTest, HeadingsTheOutlineNumbersHaveTheOfficesNumbers)
{
    const TestSupport::ToolRun run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("outline.odt"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("sections\t0\t1\t1\t0\tВведение\n"
                                         "sections\t1\t1.1\t1\t35\tЗадачи работ\n"
                                         "sections\t0\t\t1\t48\tБез номера\n"
                                         "sections\t0\t2\t1\t59\tМетодика\n"))
        << run.err.toStdString();
}

TEST_F(ContentsTest, WhatHoldsNoEntriesOrCannotBeRead)
{
    TestSupport::ToolRun run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("plain.odt"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("нет заголовков"))) << run.err.toStdString();
    run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("plain.odt")), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).array(), QJsonArray()) << run.out.toStdString();

    run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("broken.docx"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Не удалось прочитать документ"))) << run.err.toStdString();
    run = TestSupport::runGeolrep({QStringLiteral("contents"), document(QStringLiteral("нет.odt"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не найден"))) << run.err.toStdString();
    run = TestSupport::runGeolrep({QStringLiteral("contents"), QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/graphics/map.jpg")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не текстовый документ"))) << run.err.toStdString();
    run = TestSupport::runGeolrep({QStringLiteral("contents")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Использование: geolrep contents"))) << run.err.toStdString();
}
