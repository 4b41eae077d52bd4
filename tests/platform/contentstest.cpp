// geolrep contents with the office of its own (headless, no display): the headings and
// captions of hand-made documents, with their pages and Word positions, and the refusals.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "toolrun.h"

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
// the paragraph with the PAGE field (30).
TEST_F(ContentsTest, AWordDocumentsHeadingsAndCaptionsInOrder)
{
    const ToolRun run = runGeolrep({QStringLiteral("contents"), document(QStringLiteral("headings.docx"))});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("sections\t0\t1\t1\t44\tГеологическое строение\n"
                                         "sections\t1\t1.1\t1\t82\tСтратиграфия\n"
                                         "sections\t2\t2.1.1\t1\t95\tИнтрузии\n"
                                         "sections\t3\t\t1\t110\tДайки\n"
                                         "illustrations\t0\t1\t1\t116\tСхема участка\n"
                                         "illustrations\t0\t3\t1\t142\tКарта\n"
                                         "tables\t0\t1\t1\t188\tРесурсы\n"
                                         "tables\t0\t2\t1\t207\tЗапасы\n"
                                         "sections\t0\t2\t2\t249\tМетодика работ\n"))
        << run.errors.toStdString();
}

// In the office's own format the positions are counted from what the office reads; each
// one leads back to its paragraph.
TEST_F(ContentsTest, AnOfficeDocumentsEntriesLeadBackToTheirParagraphs)
{
    const QString path = document(QStringLiteral("headings.odt"));
    const ToolRun run = runGeolrep({QStringLiteral("contents"), path, QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(run.output.toUtf8()).array();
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
    ASSERT_EQ(entries.size(), std::size(expected)) << run.output.toStdString();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        const auto &want = expected[i];
        EXPECT_EQ(entry.value(QStringLiteral("list")).toString(), QString::fromLatin1(want.list)) << i;
        EXPECT_EQ(entry.value(QStringLiteral("level")).toInt(), want.level) << i;
        EXPECT_EQ(entry.value(QStringLiteral("number")).toString(), QString::fromUtf8(want.number)) << i;
        EXPECT_EQ(entry.value(QStringLiteral("page")).toInt(), want.page) << i;
        EXPECT_EQ(entry.value(QStringLiteral("text")).toString(), QString::fromUtf8(want.text)) << i;
        const QString position = QString::number(entry.value(QStringLiteral("position")).toInteger());
        const ToolRun located = runGeolrep({QStringLiteral("locate"), path, position});
        EXPECT_EQ(located.output, QStringLiteral("страница %1: %2\n").arg(want.page).arg(QString::fromUtf8(want.paragraph)))
            << i << ": " << located.errors.toStdString();
    }
}

TEST_F(ContentsTest, WhatHoldsNoEntriesOrCannotBeRead)
{
    ToolRun run = runGeolrep({QStringLiteral("contents"), document(QStringLiteral("plain.odt"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_TRUE(run.errors.contains(QStringLiteral("нет заголовков"))) << run.errors.toStdString();
    run = runGeolrep({QStringLiteral("contents"), document(QStringLiteral("plain.odt")), QStringLiteral("--json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(QJsonDocument::fromJson(run.output.toUtf8()).array(), QJsonArray()) << run.output.toStdString();

    run = runGeolrep({QStringLiteral("contents"), document(QStringLiteral("broken.docx"))});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Не удалось прочитать документ"))) << run.errors.toStdString();
    run = runGeolrep({QStringLiteral("contents"), document(QStringLiteral("нет.odt"))});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("не найден"))) << run.errors.toStdString();
    run = runGeolrep({QStringLiteral("contents"), QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/graphics/map.jpg")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("не текстовый документ"))) << run.errors.toStdString();
    run = runGeolrep({QStringLiteral("contents")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Использование: geolrep contents"))) << run.errors.toStdString();
}
