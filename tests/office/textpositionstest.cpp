// Word's positions and the office's body text: the places of the fixtures mapped both ways,
// fields, paragraphs and the text as shown.
#include "wordfixturestreams.h"

#include "office/textpositions.h"

#include <gtest/gtest.h>

using namespace WordFixtureStreams;

namespace {

// Wraps the two things the TextPositions constructor takes from a WordStream: the stream and the
// positions of its row-end marks, which a cell mark alone could not tell apart from a row end.
TextPositions positionsOf(const WordStream &stream)
{
    return TextPositions(stream.stream(), stream.rowMarks());
}

// The body text LibreOffice 7.4 gave for each fixture (body text cursor from start to end,
// getString()). A table that opens the body is not part of it: the cursor starts after it.
struct Document
{
    const char *name;
    // Each call builds the fixture's stream anew from the WordStream builders in
    // wordfixturestreams.h.
    WordStream (*word)();
    QString office;
};

// Each entry pairs a fixture name, used by document() and in traces, with its Word stream and the
// office text; the office texts put '\n' between paragraphs and have no trailing newline, while
// every Word stream ends with a paragraph mark.
const Document Documents[] = {
    {"plain", plainStream, QStringLiteral("Первый абзац.\nВторой абзац с  двумя пробелами.\n\n  Цель: здесь.")},
    {"table", tableStream, QStringLiteral("Глава 1. Общие сведения\nА1\nБ1\nА2\nвторая строка\nБ2\nЦЕЛЕВОЙ абзац после таблицы.")},
    {"emptycells", emptyCellsStream, QStringLiteral("После.")},
    {"nested", nestedStream, QStringLiteral("После вложенной.")},
    {"fields", fieldsStream,
     QStringLiteral("Страница 1 из отчёта\nТекст метки\nСм. Текст метки выше.\nСайт пример тут.\nВсего 1 стр.\nВложенное 1 поле.\n"
                    "ЦЕЛЬ после полей.")},
    {"hyperlink", hyperlinkStream, QStringLiteral("Ссылка на сайт и закладку.\nЦЕЛЬ")},
    {"breaks", breaksStream,
     QStringLiteral("До разрыва\nпосле разрыва.\nАбзац с новой страницы.\nСтрока\nперенос\tтабуляция.\nКонец раздела.\n"
                    "ЦЕЛЬ в новом разделе.")},
    {"objects", objectsStream,
     QStringLiteral("Сноска1 и рисунок  в строке.\nПлавающий рисунок.\nНеразрывный\u2011дефис и мяг\u00ADкий.\n"
                    "Символ \uF0B7 и примечание.\nПравка: удаленовставлено.\nПоле формы за ним.\nЦЕЛЬ после объектов.")},
};

// A linear lookup by name over Documents; a name not in the table throws std::invalid_argument
// carrying that name, so a misspelt case stops the test instead of checking another fixture.
const Document &document(const char *name)
{
    for (const Document &each : Documents) {
        if (qstrcmp(each.name, name) == 0)
            return each;
    }
    throw std::invalid_argument(name);
}

// True at offset 0 or right after a '\n'; an offset past the text's end is no line start, so a
// mapping that overshoots the office text fails the check. For "а\nб", offsets 0 and 2 are line
// starts and 1 is not.
bool isLineStart(const QString &text, qint64 offset)
{
    return offset == 0 || (offset <= text.size() && text.at(offset - 1) == QLatin1Char('\n'));
}

}

// Each case names a place by the text right after it on both sides, covering places after
// paragraph and cell marks, inside and after field results, and before a note number.
TEST(TextPositionsTest, PlacesMapToTheSamePlaceInTheOfficeText)
{
    struct Case
    {
        const char *document;
        QString word;    // the place before this text of Word's stream
        QString office;  // the place before this text of the office's
    };
    const Case cases[] = {
        {"plain", QStringLiteral("Второй"), QStringLiteral("Второй")},
        {"plain", QStringLiteral("\r  Цель"), QStringLiteral("\n  Цель")},
        {"plain", QStringLiteral("Цель"), QStringLiteral("Цель")},
        {"plain", QStringLiteral("\r\r"), QStringLiteral("\n\n")},
        {"table", QStringLiteral("А1"), QStringLiteral("А1")},
        {"table", QStringLiteral("1\x07Б1"), QStringLiteral("1\nБ1")},
        {"table", QStringLiteral("вторая"), QStringLiteral("вторая")},
        {"table", QStringLiteral("Б2"), QStringLiteral("Б2")},
        {"table", QStringLiteral("ЦЕЛЕВОЙ"), QStringLiteral("ЦЕЛЕВОЙ")},
        {"emptycells", QStringLiteral("После"), QStringLiteral("После")},
        {"nested", QStringLiteral("После"), QStringLiteral("После")},
        {"fields", QStringLiteral("1\x15 из"), QStringLiteral("1 из")},
        {"fields", QStringLiteral(" из"), QStringLiteral(" из")},
        {"fields", QStringLiteral("Текст метки\r"), QStringLiteral("Текст метки\n")},
        {"fields", QStringLiteral(" выше"), QStringLiteral(" выше")},
        {"fields", QStringLiteral("пример"), QStringLiteral("пример")},
        {"fields", QStringLiteral(" поле."), QStringLiteral(" поле.")},
        {"fields", QStringLiteral("ЦЕЛЬ"), QStringLiteral("ЦЕЛЬ")},
        {"hyperlink", QStringLiteral("закладку"), QStringLiteral("закладку")},
        {"hyperlink", QStringLiteral("ЦЕЛЬ"), QStringLiteral("ЦЕЛЬ")},
        {"breaks", QStringLiteral("после"), QStringLiteral("после")},
        {"breaks", QStringLiteral("Абзац"), QStringLiteral("Абзац")},
        {"breaks", QStringLiteral("перенос"), QStringLiteral("перенос")},
        {"breaks", QStringLiteral("ЦЕЛЬ"), QStringLiteral("ЦЕЛЬ")},
        // The note number is the office's text only: a place just after the reference is
        // just before the number.
        {"objects", QStringLiteral("\x02"), QStringLiteral("1 и")},
        {"objects", QStringLiteral(" и рисунок"), QStringLiteral(" и рисунок")},
        {"objects", QStringLiteral("в строке"), QStringLiteral("в строке")},
        {"objects", QStringLiteral("дефис"), QStringLiteral("дефис")},
        {"objects", QStringLiteral("кий"), QStringLiteral("кий")},
        {"objects", QStringLiteral("Плавающий"), QStringLiteral("Плавающий")},
        {"objects", QStringLiteral("Правка"), QStringLiteral("Правка")},
        {"objects", QStringLiteral("ЦЕЛЬ"), QStringLiteral("ЦЕЛЬ")},
    };
    // indexOf takes the first occurrence, so each case's text must first appear at the intended
    // place; " из" in the fields fixture first occurs after the PAGE field's end mark, and "\r\r"
    // in plain first occurs at the empty paragraph's mark.
    for (const Case &each : cases) {
        SCOPED_TRACE(std::string(each.document) + ": " + each.word.toStdString());
        const Document &doc = document(each.document);
        const WordStream word = doc.word();
        const qint64 position = word.stream().indexOf(each.word);
        const qint64 offset = doc.office.indexOf(each.office);
        ASSERT_GE(position, 0);
        ASSERT_GE(offset, 0);
        // officeOffset is given the office text on each call and must return the offset where the
        // office's matching text starts.
        EXPECT_EQ(positionsOf(word).officeOffset(position, doc.office), offset);
    }
}

// Walks every fixture paragraph by paragraph: each start must map to a line start of the office
// text, the offsets must never go back, and mapping an offset back must give the paragraph's shown
// start.
TEST(TextPositionsTest, ParagraphStartsRoundTrip)
{
    for (const Document &doc : Documents) {
        SCOPED_TRACE(doc.name);
        const WordStream word = doc.word();
        const TextPositions positions = positionsOf(word);
        qint64 lastOffset = -1;
        // paragraph.end is the position of the paragraph's own mark, so end + 1 is the next
        // paragraph's start; the loop stops at length(), where paragraphAt gives an empty
        // paragraph past the last mark.
        for (qint64 start = 0; start < positions.length();) {
            const TextPositions::Paragraph paragraph = positions.paragraphAt(start);
            // A row mark is a paragraph of its own that shows nothing; a page break that
            // opens a paragraph is a property in the office, so the text starts after it.
            qint64 shown = paragraph.start;
            // A row mark's paragraph starts and ends on the mark itself, so it is skipped without
            // mapping; the office has no line for it.
            if (positions.rowMarks().contains(shown)) {
                start = paragraph.end + 1;
                continue;
            }
            // In the breaks fixture the page break before "Абзац" opens its paragraph, so the
            // start expected back from positionAt is one past that break.
            if (shown < positions.length() && positions.stream().at(shown) == QChar(0x0c))
                ++shown;
            const qint64 offset = positions.officeOffset(paragraph.start, doc.office);
            SCOPED_TRACE(positions.visibleText(paragraph.start, paragraph.end).toStdString());
            EXPECT_TRUE(isLineStart(doc.office, offset)) << offset;
            // GE rather than GT, since paragraphs of a table the office left out all map to offset
            // 0.
            EXPECT_GE(offset, lastOffset);
            // Paragraphs of a table the office left out all stand at its text's start.
            if (offset > 0 || lastOffset < 0) {
                EXPECT_EQ(positions.positionAt(offset, doc.office), shown);
            }
            lastOffset = offset;
            start = paragraph.end + 1;
        }
    }
}

// The reverse of the first test: an office offset, found as the first occurrence of the case's
// text, must map to the Word position found the same way.
TEST(TextPositionsTest, OfficePlacesMapBack)
{
    struct Case
    {
        const char *document;
        QString office;
        QString word;
    };
    // A place before a field's shown text is the field's begin mark: the office shows no
    // code, and a place is never put inside one.
    const Case cases[] = {
        {"fields", QStringLiteral("1 из"), QStringLiteral("\x13 PAGE")},
        {"fields", QStringLiteral(" из"), QStringLiteral(" из")},
        {"fields", QStringLiteral("Текст метки выше"), QStringLiteral("\x13 REF")},
        {"fields", QStringLiteral(" поле"), QStringLiteral(" поле")},
        {"hyperlink", QStringLiteral("на сайт"), QStringLiteral("\x13 HYPERLINK \"")},
        {"hyperlink", QStringLiteral(" и "), QStringLiteral(" и ")},
        {"table", QStringLiteral("1\nБ1"), QStringLiteral("1\x07Б1")},
        {"objects", QStringLiteral("дефис"), QStringLiteral("дефис")},
        {"objects", QStringLiteral("в строке"), QStringLiteral("в строке")},
        {"objects", QStringLiteral(" и рисунок"), QStringLiteral(" и рисунок")},
    };
    // For "Текст метки выше" the first occurrence is the REF field's result in the third
    // paragraph, since "выше" follows only there; its expected place is the REF field's begin
    // mark.
    for (const Case &each : cases) {
        SCOPED_TRACE(std::string(each.document) + ": " + each.office.toStdString());
        const Document &doc = document(each.document);
        const WordStream word = doc.word();
        const TextPositions positions = positionsOf(word);
        const qint64 offset = doc.office.indexOf(each.office);
        const qint64 expected = word.stream().indexOf(each.word);
        ASSERT_GE(offset, 0);
        ASSERT_GE(expected, 0);
        EXPECT_EQ(positions.positionAt(offset, doc.office), expected);
    }
}

// The table "Титул лист" is in Word's stream only, the MACROBUTTON result "кнопку" is dropped by
// the office (leaving two blanks before "здесь"), and each '\x02' note mark stands against a
// number, 1 and then 2.
TEST(TextPositionsTest, TextOnlyOneSideShowsMovesNoOtherPlace)
{
    // Word's cached results and the office's own: a date computed anew, a button the office
    // does not show, a number of notes; and a table at the start the office leaves out.
    const WordStream word = WordStream()
        .cell(QStringLiteral("Титул")).cell(QStringLiteral("лист")).endRow()
        .field(QStringLiteral(" DATE "), QStringLiteral("01.01.2020")).paragraph()
        .text(QStringLiteral("Нажмите ")).field(QStringLiteral(" MACROBUTTON Макрос "), QStringLiteral("кнопку")).paragraph(QStringLiteral(" здесь."))
        .text(QStringLiteral("Сноска")).mark(u'\x02').text(QStringLiteral(" и ещё")).mark(u'\x02').paragraph(QStringLiteral("."))
        .paragraph(QStringLiteral("ЦЕЛЬ"));
    const QString office = QStringLiteral("13.12.2025\nНажмите  здесь.\nСноска1 и ещё2.\nЦЕЛЬ");
    const TextPositions positions = positionsOf(word);
    // Both lambdas take the first occurrence; each text searched here occurs once on its side.
    const auto wordAt = [&](const QString &text) { return word.stream().indexOf(text); };
    const auto officeAt = [&](const QString &text) { return office.indexOf(text); };
    // Each place after one-sided text must land on its counterpart: "ЦЕЛЬ" lies after all of them,
    // " здесь" right after the dropped button text, " и ещё" right after the office's first note
    // number.
    EXPECT_EQ(positions.officeOffset(wordAt(QStringLiteral("ЦЕЛЬ")), office), officeAt(QStringLiteral("ЦЕЛЬ")));
    EXPECT_EQ(positions.officeOffset(wordAt(QStringLiteral("Нажмите")), office), officeAt(QStringLiteral("Нажмите")));
    EXPECT_EQ(positions.officeOffset(wordAt(QStringLiteral(" здесь")), office), officeAt(QStringLiteral(" здесь")));
    EXPECT_EQ(positions.officeOffset(wordAt(QStringLiteral(" и ещё")), office), officeAt(QStringLiteral(" и ещё")));
    EXPECT_EQ(positions.officeOffset(wordAt(QStringLiteral("Сноска")), office), officeAt(QStringLiteral("Сноска")));
    // Mapping back from the office, "Сноска" must land after the leading table Word alone has.
    EXPECT_EQ(positions.positionAt(officeAt(QStringLiteral("ЦЕЛЬ")), office), wordAt(QStringLiteral("ЦЕЛЬ")));
    EXPECT_EQ(positions.positionAt(officeAt(QStringLiteral("Сноска")), office), wordAt(QStringLiteral("Сноска")));
}

// Builds an IF field whose code holds a PAGE field and whose result holds a REF field, then an XE
// field with a code and no separator, then the paragraph "д".
TEST(TextPositionsTest, PlacesInsideACodeGoToTheOutermostFieldsBegin)
{
    const WordStream word = WordStream().text(QStringLiteral("а"))
        .mark(u'\x13').text(QStringLiteral(" IF ")).field(QStringLiteral(" PAGE "), QStringLiteral("2")).text(QStringLiteral(" = 2 \"x\" "))
        .mark(u'\x14').text(QStringLiteral("x")).field(QStringLiteral(" REF б "), QStringLiteral("в")).mark(u'\x15')
        .mark(u'\x13').text(QStringLiteral(" XE \"г\" ")).mark(u'\x15').paragraph(QStringLiteral("д"));
    const TextPositions positions = positionsOf(word);
    const QString &s = word.stream();
    // The first begin mark is the IF's; "\x14x" finds the IF's separator, since the PAGE and REF
    // separators are followed by "2" and "в".
    const qint64 outer = s.indexOf(QChar(0x13));
    const qint64 separator = s.indexOf(QStringLiteral("\x14x"));
    const qint64 ref = s.indexOf(QStringLiteral("\x13 REF"));
    const qint64 index = s.indexOf(QStringLiteral("\x13 XE"));
    EXPECT_EQ(positions.outsideFieldCode(outer), outer);
    EXPECT_EQ(positions.outsideFieldCode(outer + 1), outer);
    EXPECT_EQ(positions.outsideFieldCode(s.indexOf(QStringLiteral("2\x15"))), outer); // a nested field's result in a code
    EXPECT_EQ(positions.outsideFieldCode(separator), outer);
    // The separator itself counts with the code and maps to the begin mark, while the place just
    // after it starts the result and stays put.
    EXPECT_EQ(positions.outsideFieldCode(separator + 1), separator + 1);
    // ref + 3 lies in the REF code, which sits in the IF's result rather than its code, so it maps
    // to the REF begin mark and not the IF's.
    EXPECT_EQ(positions.outsideFieldCode(ref + 3), ref);
    EXPECT_EQ(positions.outsideFieldCode(s.indexOf(QStringLiteral("в\x15"))), s.indexOf(QStringLiteral("в\x15")));
    EXPECT_EQ(positions.outsideFieldCode(index + 4), index); // a field without result
    EXPECT_EQ(positions.outsideFieldCode(s.indexOf(QStringLiteral("д"))), s.indexOf(QStringLiteral("д")));
    // The shown text is "а", the IF result "x", the REF result "в" inside it, and "д"; PAGE's "2"
    // lies inside the IF code and the XE field shows nothing.
    const QString shown = QStringLiteral("а") + QStringLiteral("x") + QStringLiteral("в") + QStringLiteral("д");
    // The paragraph mark shows as '\n', so the whole stream's shown text is one longer than shown.
    EXPECT_EQ(positions.visibleText(0, positions.length()), shown + QLatin1Char('\n'));
    // A place in a code is the field's place in the office's text.
    EXPECT_EQ(positions.officeOffset(outer + 3, shown), 1);
    EXPECT_EQ(positions.officeOffset(index + 2, shown), 3);
}

TEST(TextPositionsTest, StrayMarksAndEmptyTextsAreHarmless)
{
    // A separator and an end mark before any begin mark are dropped, and a begin mark with neither
    // separator nor end hides nothing after it: " б" stays shown.
    const TextPositions stray(QStringLiteral("\x15\x14а\x13 б\rв"), {});
    EXPECT_EQ(stray.visibleText(0, stray.length()), QStringLiteral("а б\nв"));
    // Position 4 is the blank after the unclosed begin mark and is left where it is.
    EXPECT_EQ(stray.outsideFieldCode(4), 4);
    // The stream's end, 8, maps to 5, the end of the five-character office text.
    EXPECT_EQ(stray.officeOffset(stray.length(), QStringLiteral("а б\nв")), 5);
    // A default-constructed TextPositions has an empty stream: every mapping gives 0, paragraphAt
    // gives an empty paragraph and findParagraph finds nothing.
    const TextPositions empty;
    EXPECT_EQ(empty.officeOffset(5, QStringLiteral("текст")), 0);
    EXPECT_EQ(empty.positionAt(3, QStringLiteral("текст")), 0);
    EXPECT_EQ(empty.paragraphAt(2).end, 0);
    EXPECT_FALSE(empty.findParagraph(QStringLiteral("т")));
    const TextPositions plain = positionsOf(plainStream());
    // A negative position maps to 0, and an office offset past the office text's end, here 100
    // against six characters, maps like its end.
    EXPECT_EQ(plain.officeOffset(-4, QString()), 0);
    EXPECT_EQ(plain.positionAt(100, QStringLiteral("Первый")), plain.positionAt(6, QStringLiteral("Первый")));
}

// paragraphAt gives a paragraph's first position and the position of the mark that ends it, so end
// is inclusive.
TEST(TextPositionsTest, ParagraphsEndAtTheirMarks)
{
    const WordStream word = tableStream();
    const TextPositions positions = positionsOf(word);
    const QString &s = word.stream();
    const qint64 cell = s.indexOf(QStringLiteral("Б1"));
    // In "Б1\x07", a place inside the text gives the start at "Б" and the end at the cell mark two
    // characters on.
    EXPECT_EQ(positions.paragraphAt(cell + 1).start, cell);
    EXPECT_EQ(positions.paragraphAt(cell + 1).end, cell + 2);
    const qint64 row = word.rowMarks().first();
    EXPECT_EQ(positions.paragraphAt(row).start, row);
    EXPECT_EQ(positions.paragraphAt(row).end, row);
    EXPECT_EQ(positions.paragraphAt(row + 1).start, row + 1);
    // At length(), past the last mark, paragraphAt gives a paragraph starting there.
    EXPECT_EQ(positions.paragraphAt(positions.length()).start, positions.length());

    const TextPositions breaks = positionsOf(breaksStream());
    const qint64 after = breaks.stream().indexOf(QStringLiteral("после"));
    EXPECT_EQ(breaks.paragraphAt(after).start, after); // the office splits the paragraph there too
    const qint64 opening = breaks.stream().indexOf(QStringLiteral("\x0c" "Абзац"));
    // A page break that opens a paragraph belongs to it: opening + 3 lies in "Абзац" and the
    // paragraph starts at the break.
    EXPECT_EQ(breaks.paragraphAt(opening + 3).start, opening);
    const qint64 line = breaks.stream().indexOf(QStringLiteral("перенос"));
    // A line break '\x0b' ends no paragraph, so "перенос" lies in the paragraph that begins with
    // "Строка".
    EXPECT_EQ(breaks.paragraphAt(line).start, breaks.stream().indexOf(QStringLiteral("Строка")));
}

TEST(TextPositionsTest, VisibleTextAndSearchIgnoreCodesAndMarks)
{
    const TextPositions fields = positionsOf(fieldsStream());
    const TextPositions::Paragraph first = fields.paragraphAt(0);
    EXPECT_EQ(fields.visibleText(first.start, first.end), QStringLiteral("Страница 1 из отчёта"));
    // findParagraph ignores case and returns the start of the matching paragraph, or a false
    // value; a match may run across a field's end, as "пример тут" does.
    EXPECT_EQ(fields.findParagraph(QStringLiteral("СТРАНИЦА 1")), 0);
    EXPECT_EQ(fields.findParagraph(QStringLiteral("пример тут")), fields.stream().indexOf(QStringLiteral("Сайт")));
    EXPECT_FALSE(fields.findParagraph(QStringLiteral("HYPERLINK")));
    EXPECT_FALSE(fields.findParagraph(QStringLiteral("отчёта Текст"))); // across a paragraph mark
    // An empty search text matches nothing.
    EXPECT_FALSE(fields.findParagraph(QString()));

    const TextPositions table = positionsOf(tableStream());
    EXPECT_EQ(table.findParagraph(QStringLiteral("вторая")), table.stream().indexOf(QStringLiteral("вторая")));
    EXPECT_EQ(table.findParagraph(QStringLiteral("целевой")), table.stream().indexOf(QStringLiteral("ЦЕЛЕВОЙ")));
    // Cell marks show as line ends while each row-end mark adds nothing, so the table's four cells
    // give four lines.
    EXPECT_EQ(table.visibleText(0, table.length()),
              QStringLiteral("Глава 1. Общие сведения\nА1\nБ1\nА2\nвторая строка\nБ2\nЦЕЛЕВОЙ абзац после таблицы.\n"));

    const TextPositions objects = positionsOf(objectsStream());
    // The stream's '\x1e' matches U+2011 in the search text.
    EXPECT_EQ(objects.findParagraph(QStringLiteral("неразрывный\u2011дефис")), objects.stream().indexOf(QStringLiteral("Неразрывный")));
    // The note reference '\x02' and the inline picture '\x01' show nothing, leaving the blanks on
    // either side of the picture next to each other.
    EXPECT_EQ(objects.visibleText(0, objects.stream().indexOf(QStringLiteral("\r"))), QStringLiteral("Сноска и рисунок  в строке."));
}
