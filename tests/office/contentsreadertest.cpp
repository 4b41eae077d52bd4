/*
 * Tests ContentsReader in two ways. entryOf is fed single paragraphs to show which ones become
 * section, illustration or table entries and how their number and text split. read is run against
 * a fake text layout to check pages, Word positions, and the empty and unreadable outcomes.
 * PrintTo lets gtest print entries field by field in failure messages.
 */
#include "office/contentsreader.h"
#include "officedoubles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Prints list, level, number, text, page and position, in the order the ContentsEntry initialisers
// below use.
void PrintTo(const ContentsEntry &entry, std::ostream *os)
{
    *os << "{" << int(entry.list) << ", " << entry.level << ", \"" << entry.number.toStdString() << "\", \"" << entry.text.toStdString()
        << "\", " << entry.page << ", " << entry.position << "}";
}

namespace {

// Outline level 0, the default, is the plain-text case; the list label stays empty unless given.
DocumentParagraph paragraph(const QString &text, int outlineLevel = 0, const QString &listLabel = {})
{
    DocumentParagraph each;
    each.text = text;
    each.outlineLevel = outlineLevel;
    each.listLabel = listLabel;
    return each;
}

// A paragraph carrying a number range field: its name decides the list and its value gives the
// number.
DocumentParagraph sequence(const QString &text, const QString &name, const QString &value)
{
    DocumentParagraph each = paragraph(text);
    each.sequence = name;
    each.sequenceValue = value;
    return each;
}

using List = ContentsEntry::List;

}

TEST(ContentsReaderTest, WhatAParagraphMakes)
{
    DocumentParagraph inIndex = paragraph(QStringLiteral("Рисунок 1 – Схема"));
    inIndex.inIndex = true;
    // Read together, the cases show that the level is the outline level minus one, for outline
    // levels 1 to 5; text is trimmed; a list label loses its trailing period; a caption with no
    // text keeps the whole paragraph as its text; and a tab after the text marks a contents line
    // rather than a caption.
    const struct
    {
        DocumentParagraph paragraph;
        std::optional<ContentsEntry> entry; // page and position are the reader's
    } cases[] = {
        // Headings: the list's number, else a typed one; "Глава 2" is text.
        {paragraph(QStringLiteral("Геология"), 1, QStringLiteral("1.")), ContentsEntry{List::Sections, 0, QStringLiteral("1"), QStringLiteral("Геология")}},
        {paragraph(QStringLiteral(" Стратиграфия "), 2, QStringLiteral("1.1")), ContentsEntry{List::Sections, 1, QStringLiteral("1.1"), QStringLiteral("Стратиграфия")}},
        {paragraph(QStringLiteral("2.1.1 Интрузии"), 3), ContentsEntry{List::Sections, 2, QStringLiteral("2.1.1"), QStringLiteral("Интрузии")}},
        {paragraph(QStringLiteral("3. Методика"), 1), ContentsEntry{List::Sections, 0, QStringLiteral("3"), QStringLiteral("Методика")}},
        {paragraph(QStringLiteral("Глава 2 Методика"), 5), ContentsEntry{List::Sections, 4, QString(), QStringLiteral("Глава 2 Методика")}},
        {paragraph(QStringLiteral("2012"), 1), ContentsEntry{List::Sections, 0, QString(), QStringLiteral("2012")}},
        {paragraph(QStringLiteral("Шестой уровень"), 6), std::nullopt},
        {paragraph(QStringLiteral("  "), 1, QStringLiteral("4")), std::nullopt},
        {paragraph(QStringLiteral("Рисунок 1 – Заголовок"), 6), std::nullopt},
        // Captions typed: the word, the number, a dash, colon or period, the text.
        {paragraph(QStringLiteral("Рисунок 3.2 – Схема участка")), ContentsEntry{List::Illustrations, 0, QStringLiteral("3.2"), QStringLiteral("Схема участка")}},
        {paragraph(QStringLiteral("рис.4: Разрез")), ContentsEntry{List::Illustrations, 0, QStringLiteral("4"), QStringLiteral("Разрез")}},
        {paragraph(QStringLiteral("Figure 1. Map")), ContentsEntry{List::Illustrations, 0, QStringLiteral("1"), QStringLiteral("Map")}},
        {paragraph(QStringLiteral("Рисунок А.1 — Колонка")), ContentsEntry{List::Illustrations, 0, QStringLiteral("А.1"), QStringLiteral("Колонка")}},
        {paragraph(QStringLiteral("Рисунок 5")), ContentsEntry{List::Illustrations, 0, QStringLiteral("5"), QStringLiteral("Рисунок 5")}},
        {paragraph(QStringLiteral("Таблица 4 - Ресурсы")), ContentsEntry{List::Tables, 0, QStringLiteral("4"), QStringLiteral("Ресурсы")}},
        {paragraph(QStringLiteral("ТАБЛ. 2.3. Запасы.")), ContentsEntry{List::Tables, 0, QStringLiteral("2.3"), QStringLiteral("Запасы.")}},
        {paragraph(QStringLiteral("Table 7 Reserves")), ContentsEntry{List::Tables, 0, QStringLiteral("7"), QStringLiteral("Reserves")}},
        // Not captions: running text, a word that only starts the same, a contents line, an index.
        {paragraph(QStringLiteral("Рисунки будут позже.")), std::nullopt},
        {paragraph(QStringLiteral("Таблицами 3 и 4 показано")), std::nullopt},
        {paragraph(QStringLiteral("Рисунок 1 – Схема\t7")), std::nullopt},
        {inIndex, std::nullopt},
        // Captions by their number range field, whatever word comes before.
        {sequence(QStringLiteral("Иллюстрация 3: Карта"), QStringLiteral("Illustration"), QStringLiteral("3")),
         ContentsEntry{List::Illustrations, 0, QStringLiteral("3"), QStringLiteral("Карта")}},
        {sequence(QStringLiteral("Сводка 2 — Запасы"), QStringLiteral("Таблица"), QStringLiteral("2")),
         ContentsEntry{List::Tables, 0, QStringLiteral("2"), QStringLiteral("Запасы")}},
        {sequence(QStringLiteral("Шаг 2"), QStringLiteral("Шаги"), QStringLiteral("2")), std::nullopt},
    };
    // ASSERT stops at the first mismatch in presence, so the dereference below never meets an
    // empty optional; the messages name the paragraph and what was found.
    for (const auto &each : cases) {
        const std::optional<ContentsEntry> entry = ContentsReader::entryOf(each.paragraph);
        ASSERT_EQ(entry.has_value(), each.entry.has_value()) << each.paragraph.text.toStdString();
        if (entry) {
            EXPECT_EQ(*entry, *each.entry) << each.paragraph.text.toStdString() << " gave " << entry->number.toStdString() << "|"
                                           << entry->text.toStdString();
        }
    }
}

// A PAGE field before the heading: the office shows one character, Word counts ten (its
// marks and code), so the heading's position lies nine after its place in the body.
TEST(ContentsReaderTest, EntriesTakeTheirPagesAndWordPositions)
{
    // The file is left empty; the paragraphs, body and parts the reader sees are supplied by the
    // fake layout.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("report.odt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FakeTextLayout layout;
    using Kind = WriterTextPart::Kind;
    layout.parts = {{Kind::Text, QStringLiteral("Стр. "), {}}, {Kind::Field, QStringLiteral("5"), QStringLiteral(" PAGE ")}, {Kind::ParagraphEnd, {}, {}},
                    {Kind::Text, QStringLiteral("Введение"), {}}, {Kind::ParagraphEnd, {}, {}},
                    {Kind::Text, QStringLiteral("Текст"), {}}};
    // "Стр. 5" is six characters plus a newline, so "Введение" begins at body offset 7, and
    // "Текст" at 7 + 8 + 1 = 16.
    layout.body = QStringLiteral("Стр. 5\nВведение\nТекст");
    layout.document = {paragraph(QStringLiteral("Стр. 5")), paragraph(QStringLiteral("Введение"), 1), paragraph(QStringLiteral("Текст"))};
    layout.document[1].bodyOffset = 7;
    layout.document[2].bodyOffset = 16;
    ContentsReader reader(layout);
    ContentsResult result = reader.read(path);
    ASSERT_TRUE(result.found()) << result.message.toStdString();
    // Only the level-1 paragraph becomes an entry, with position 16 = 7 + 9.
    EXPECT_EQ(result.entries, (QList<ContentsEntry>{{List::Sections, 0, QString(), QStringLiteral("Введение"), 7, 16}}));
    EXPECT_EQ(layout.pagesAsked, 1) << "pages are laid out for the entries only";

    // The same reader reads again and sees the changed layout: with the heading removed no entry
    // remains, so the outcome is Empty, with a message naming the path.
    layout.document.removeAt(1);
    result = reader.read(path);
    EXPECT_EQ(result.outcome, ContentsResult::Outcome::Empty);
    EXPECT_EQ(result.message, QStringLiteral("В документе \"%1\" нет заголовков и подписей рисунков и таблиц").arg(path));

    // A layout failure makes the outcome Unreadable with no entries, and the failure text follows
    // the path in the message.
    layout.failure = "the office could not read the file as a text document";
    result = reader.read(path);
    EXPECT_EQ(result.outcome, ContentsResult::Outcome::Unreadable);
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_EQ(result.message, QStringLiteral("Не удалось прочитать документ \"%1\": the office could not read the file as a text document").arg(path));
}
