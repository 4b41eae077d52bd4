// The paragraphs of a document the office saved as flat ODF: pages counted from the
// office's page marks and from the styles that break pages, text as the office's body
// text has it, headings, number range fields, indexes, and the list labels of the plain
// text saved beside it.
#include "office/odfparagraphreader.h"

#include <gtest/gtest.h>

namespace {

// Binds each namespace prefix that flat() and the test bodies use, so every test document is
// namespace-well-formed; a body that used a prefix not declared here would fail to parse.
const char Namespaces[] = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                          "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"";

// Styles: "Break" breaks before, "Child" inherits it, "After" breaks after, "Landscape"
// has a page style of its own; tables: "Wide" breaks before, "Turned" has a page style of
// its own, "Last" breaks after.
QByteArray flat(const QByteArray &body)
{
    // Puts "Break" in office:styles and the other styles in office:automatic-styles, so page
    // breaks must be found in both sections. It sets text:use-soft-page-breaks on office:text and
    // pastes the body in unescaped, so a body can be deliberately malformed.
    return QByteArray("<office:document ") + Namespaces
        + "><office:styles><style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/>"
          "</style:style></office:styles><office:automatic-styles>"
          "<style:style style:name=\"Child\" style:family=\"paragraph\" style:parent-style-name=\"Break\"/>"
          "<style:style style:name=\"After\" style:family=\"paragraph\"><style:paragraph-properties fo:break-after=\"page\"/></style:style>"
          "<style:style style:name=\"Landscape\" style:family=\"paragraph\" style:master-page-name=\"Wide\"/>"
          "<style:style style:name=\"Wide\" style:family=\"table\"><style:table-properties fo:break-before=\"page\"/></style:style>"
          "<style:style style:name=\"Turned\" style:family=\"table\" style:master-page-name=\"Landscape\"/>"
          "<style:style style:name=\"Last\" style:family=\"table\"><style:table-properties fo:break-after=\"page\"/></style:style>"
          "</office:automatic-styles><office:body><office:text text:use-soft-page-breaks=\"true\">"
        + body + "</office:text></office:body></office:document>";
}

// A flat document is its own content and styles.
OdfParagraphReader::Result readFlat(const QByteArray &document)
{
    // Passes the same bytes as both arguments, so styles are looked up in the very document that
    // holds the body.
    return OdfParagraphReader::read(document, document);
}

// Collects the page of each paragraph in document order, so the result compares element by element
// with Case::pages.
QList<qint64> pagesOf(const OdfParagraphReader::Result &result)
{
    QList<qint64> pages;
    for (const DocumentParagraph &paragraph : result.paragraphs)
        pages.append(paragraph.page);
    return pages;
}

}

TEST(OdfParagraphReaderTest, PagesFromTheOfficesMarksAndFromStylesThatBreak)
{
    // One page-counting case: `what` labels failures, `pages` holds one expected page per
    // paragraph, and `lastPage` is the expected result.lastPage.
    struct Case
    {
        const char *what;
        QByteArray body;
        QList<qint64> pages;
        // Can exceed the last paragraph's page: in "a mark ends the document", the only paragraph
        // starts on page 1 but its inner mark makes the last page 2.
        qint64 lastPage;
    };
    // A paragraph's page is where it starts. "a mark inside a paragraph moves the next" keeps a on
    // 1 and puts b on 2. In "a style's break after a paragraph that runs onto the next page", a
    // starts on 1, its inner mark reaches page 2, and Break adds one more, so b is on 3. In the
    // split row, the three marks of one row make one page together: a, the first b and c start on
    // 1, the second b and d on 2.
    const Case cases[] = {
        {"marks between paragraphs", "<text:p>a</text:p><text:soft-page-break/><text:p>b</text:p><text:soft-page-break/><text:p>c</text:p>", {1, 2, 3}, 3},
        {"a mark before a paragraph's first character", "<text:p>a</text:p><text:p><text:soft-page-break/>b</text:p>", {1, 2}, 2},
        {"a mark inside a paragraph moves the next", "<text:p>a<text:soft-page-break/>a</text:p><text:p>b</text:p>", {1, 2}, 2},
        {"a mark ends the document", "<text:p>a<text:soft-page-break/>a</text:p>", {1}, 2},
        {"a mark between table rows",
         "<table:table><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row><text:soft-page-break/>"
         "<table:table-row><table:table-cell><text:p>b</text:p></table:table-cell></table:table-row></table:table>",
         {1, 2}, 2},
        {"a paragraph style's break, own and inherited",
         "<text:p>a</text:p><text:p text:style-name=\"Break\">b</text:p><text:h text:style-name=\"Child\">c</text:h>", {1, 2, 3}, 3},
        {"a page style of its own", "<text:p>a</text:p><text:p text:style-name=\"Landscape\">b</text:p>", {1, 2}, 2},
        {"a break after", "<text:p text:style-name=\"After\">a</text:p><text:p>b</text:p>", {1, 2}, 2},
        {"a table's break", "<text:p>a</text:p><table:table table:style-name=\"Wide\"><table:table-row><table:table-cell>"
                            "<text:p>b</text:p></table:table-cell></table:table-row></table:table>",
         {1, 2}, 2},
        {"no break before the first page", "<text:p text:style-name=\"Break\">a</text:p><text:p>b</text:p>", {1, 1}, 1},
        {"a style's break after a paragraph that runs onto the next page",
         "<text:p>a<text:soft-page-break/>a</text:p><text:h text:style-name=\"Break\">b</text:h>", {1, 3}, 3},
        {"a table's page style and its break after",
         "<text:p>a</text:p><table:table table:style-name=\"Turned\"><table:table-row><table:table-cell><text:p>b</text:p>"
         "</table:table-cell></table:table-row></table:table><table:table table:style-name=\"Last\"><table:table-row><table:table-cell>"
         "<text:p>c</text:p></table:table-cell></table:table-row></table:table><text:p>d</text:p>",
         {1, 2, 2, 3}, 3},
        {"a row split over pages: a mark in each cell",
         "<table:table><table:table-row><table:table-cell><text:p>a<text:soft-page-break/>a</text:p></table:table-cell>"
         "<table:table-cell><text:p>b</text:p><text:p><text:soft-page-break/>b</text:p></table:table-cell>"
         "<table:table-cell><text:p>c<text:soft-page-break/>c</text:p></table:table-cell></table:table-row>"
         "<table:table-row><table:table-cell><text:p>d</text:p></table:table-cell></table:table-row></table:table>",
         {1, 1, 2, 1, 2}, 2},
        {"styles do not break pages inside a table",
         "<text:p>a</text:p><table:table><table:table-row><table:table-cell><text:p text:style-name=\"Break\">b</text:p>"
         "</table:table-cell></table:table-row></table:table>",
         {1, 1}, 1},
    };
    // ASSERT_TRUE ends the whole test at the first case that cannot be read; the EXPECT lines
    // report every mismatching case and go on.
    for (const Case &c : cases) {
        const OdfParagraphReader::Result result = readFlat(flat(c.body));
        ASSERT_TRUE(result.ok) << c.what << ": " << result.message.toStdString();
        EXPECT_EQ(pagesOf(result), c.pages) << c.what;
        EXPECT_EQ(result.lastPage, c.lastPage) << c.what;
    }
}

// The body covers a table of contents, a numbered heading in a list, a heading without an outline
// level, a sequence field with an inline frame, a footnote with a page number, and a two-column
// table. The index title template yields no paragraph of its own.
TEST(OdfParagraphReaderTest, TextHeadingsFieldsAndIndexesAsTheOfficeHasThem)
{
    // The note body "Сноска" is expected as no paragraph of its own; only its citation "1" joins
    // the surrounding text.
    const OdfParagraphReader::Result result = readFlat(flat(
        "<text:table-of-content><text:table-of-content-source text:outline-level=\"2\"><text:index-title-template>Оглавление</text:index-title-template>"
        "</text:table-of-content-source><text:index-body><text:index-title><text:p>Оглавление</text:p></text:index-title>"
        "<text:p>1 Введение<text:tab/>2</text:p></text:index-body></text:table-of-content>"
        "<text:list><text:list-item><text:h text:outline-level=\"2\"><text:number>1.1</text:number>  Задачи\n  работ </text:h></text:list-item></text:list>"
        "<text:h>Глава<text:s text:c=\"3\"/>2<text:line-break/>Методика<text:bookmark text:name=\"m\"/></text:h>"
        "<text:p>Рисунок <text:sequence text:name=\"Figure\" text:formula=\"ooow:Figure+1\">3</text:sequence>: Карта"
        "<draw:frame text:anchor-type=\"as-char\"><draw:image/></draw:frame></text:p>"
        "<text:p>Текст<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>Сноска</text:p></text:note-body></text:note>"
        " на <text:page-number>5</text:page-number> странице</text:p>"
        "<table:table><table:table-column table:number-columns-repeated=\"2\"/><table:table-row>"
        "<table:table-cell><text:p>А1</text:p></table:table-cell><table:table-cell><text:p>Б1</text:p><text:p>Б1 ещё</text:p></table:table-cell>"
        "</table:table-row></table:table>"));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // One expected paragraph: body text, outline level (0 for plain paragraphs), whether it lies
    // inside an index, and the sequence name and shown value (empty when absent).
    struct Expected
    {
        QString text;
        int outlineLevel;
        bool inIndex;
        QString sequence;
        QString sequenceValue;
    };
    // "  Задачи\n  работ " becomes "Задачи работ ": leading white space goes, and inner and
    // trailing runs become one space. The text:number "1.1" is not text. text:s with c=3 gives
    // three spaces, and text:line-break gives "\n". The bookmark and the as-char frame add
    // nothing. A heading without text:outline-level gets level 1.
    const QList<Expected> expected = {
        {QStringLiteral("Оглавление"), 0, true, {}, {}},
        {QStringLiteral("1 Введение\t2"), 0, true, {}, {}},
        {QStringLiteral("Задачи работ "), 2, false, {}, {}},
        {QStringLiteral("Глава   2\nМетодика"), 1, false, {}, {}},
        {QStringLiteral("Рисунок 3: Карта"), 0, false, QStringLiteral("Figure"), QStringLiteral("3")},
        {QStringLiteral("Текст1 на 5 странице"), 0, false, {}, {}},
        {QStringLiteral("А1"), 0, false, {}, {}},
        {QStringLiteral("Б1"), 0, false, {}, {}},
        {QStringLiteral("Б1 ещё"), 0, false, {}, {}},
    };
    // Checked with ASSERT so the indexed loop below never reads past either list.
    ASSERT_EQ(result.paragraphs.size(), expected.size());
    // bodyOffset is the sum of the earlier texts' lengths plus one separator per earlier
    // paragraph. "Оглавление" has 10 characters, so the next paragraph is at 11. "1 Введение\t2"
    // has 12, so the third is at 24.
    qint64 offset = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const DocumentParagraph &paragraph = result.paragraphs.at(i);
        EXPECT_EQ(paragraph.text, expected.at(i).text) << i;
        EXPECT_EQ(paragraph.outlineLevel, expected.at(i).outlineLevel) << i;
        EXPECT_EQ(paragraph.inIndex, expected.at(i).inIndex) << i;
        EXPECT_EQ(paragraph.sequence, expected.at(i).sequence) << i;
        EXPECT_EQ(paragraph.sequenceValue, expected.at(i).sequenceValue) << i;
        EXPECT_EQ(paragraph.bodyOffset, offset) << i;
        // Advances past this paragraph's text and its single separator.
        offset += paragraph.text.size() + 1;
    }
    // Paragraphs are joined by one separator with none after the last, hence the final offset
    // minus one.
    EXPECT_EQ(OdfParagraphReader::bodyText(result.paragraphs).size(), offset - 1);
}

// addLabels lines a saved plain text up against the paragraphs and takes what stands before each
// paragraph's text as its label. It reports failure when the lines do not match.
TEST(OdfParagraphReaderTest, ListLabelsComeFromThePlainTextOrNotAtAll)
{
    // The empty text:p gives a paragraph with empty text that must still match an empty line.
    OdfParagraphReader::Result result = readFlat(
        flat("<text:h>Геология</text:h><text:p>Строка<text:line-break/>вторая</text:p><text:h text:outline-level=\"2\">Стратиграфия</text:h>"
             "<text:p/>"));
    ASSERT_TRUE(result.ok);
    // A copy, so result.paragraphs stays unlabelled for the mismatch cases below.
    QList<DocumentParagraph> labelled = result.paragraphs;
    // The plain text starts with a byte order mark and leading spaces. The two-line paragraph
    // matches two lines because its text:line-break is "\n". "1.1.\t" before "Стратиграфия" gives
    // the label "1.1." without tab or spaces, and the final blank line matches the empty
    // paragraph.
    ASSERT_TRUE(OdfParagraphReader::addLabels(labelled, QStringLiteral("\uFEFF    1 Геология\nСтрока\nвторая\n        1.1.\tСтратиграфия\n\n")));
    // Paragraphs with nothing before their text in the plain text get an empty label.
    const QStringList labels = {QStringLiteral("1"), QString(), QStringLiteral("1.1."), QString()};
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labelled.at(i).listLabel, labels.at(i)) << i;

    // Each of these must fail to match. The first joins the line break with a space, the second
    // lacks the last two paragraphs, and the third has an extra "Сноска" line.
    for (const QString &plain : {QStringLiteral("1 Геология\nСтрока вторая\n1.1 Стратиграфия\n"), QStringLiteral("1 Геология\nСтрока\nвторая\n"),
                                 QStringLiteral("1 Геология\nСтрока\nвторая\n1.1 Стратиграфия\n\nСноска\n")}) {
        // A fresh copy per attempt, so no attempt sees labels left by an earlier one.
        QList<DocumentParagraph> paragraphs = result.paragraphs;
        EXPECT_FALSE(OdfParagraphReader::addLabels(paragraphs, plain)) << plain.toStdString();
    }
}

TEST(OdfParagraphReaderTest, ListItemsCarryTheirLabels)
{
    // The labels sit in text:number elements inside list items, including a nested list, and one
    // list-header carries no number.
    const OdfParagraphReader::Result result = readFlat(flat(
        "<text:list><text:list-item><text:number>1.</text:number><text:h text:outline-level=\"1\">Геология</text:h><text:p>Далее</text:p>"
        "</text:list-item><text:list-item><text:list><text:list-item><text:number> 1.1 </text:number><text:p>Пункт</text:p></text:list-item>"
        "</text:list></text:list-item><text:list-header><text:p>Без номера</text:p></text:list-header></text:list><text:p>После</text:p>"));
    ASSERT_TRUE(result.ok);
    // Set here because the labels shown in the document are written in the file as text:number.
    EXPECT_TRUE(result.labelsShown);
    // A text:number labels only the first paragraph of its item: "Далее" gets none. The nested "
    // 1.1 " is trimmed to "1.1". The list-header and the paragraph after the list get none.
    const QStringList labels = {QStringLiteral("1."), QString(), QStringLiteral("1.1"), QString(), QString()};
    ASSERT_EQ(result.paragraphs.size(), labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(result.paragraphs.at(i).listLabel, labels.at(i)) << i;
    // A label is no character of the body text.
    EXPECT_EQ(OdfParagraphReader::bodyText(result.paragraphs), QStringLiteral("Геология\nДалее\nПункт\nБез номера\nПосле"));
}

// labelsShown turns false when a heading outside a list takes a number or suffix from the outline
// style, since that label is shown but not written in the file. Level 3 has an empty format and no
// suffix, so it shows nothing. A list header, a listed heading with its own text:number, and a
// plain paragraph leave it true.
TEST(OdfParagraphReaderTest, AHeadingTheOutlineNumbersOutsideAListHasNoLabelInTheFile)
{
    // Level 1 shows a number, level 2 a suffix alone, level 3 nothing.
    const QByteArray outline = "<office:styles><text:outline-style style:name=\"Outline\">"
                               "<text:outline-level-style text:level=\"1\" style:num-format=\"1\"/>"
                               "<text:outline-level-style text:level=\"2\" style:num-format=\"\" style:num-suffix=\")\"/>"
                               "<text:outline-level-style text:level=\"3\" style:num-format=\"\"/></text:outline-style>";
    // Each case pairs a body with the expected labelsShown.
    const struct
    {
        const char *body;
        bool shown;
    } cases[] = {
        {"<text:h text:outline-level=\"1\">Геология</text:h>", false},
        {"<text:h text:outline-level=\"2\">Стратиграфия</text:h>", false},
        {"<text:h text:outline-level=\"3\">Интрузии</text:h>", true},
        {"<text:h text:outline-level=\"1\" text:is-list-header=\"true\">Введение</text:h>", true},
        {"<text:list><text:list-item><text:number>2</text:number><text:h text:outline-level=\"1\">Методика</text:h></text:list-item></text:list>", true},
        {"<text:p>Текст</text:p>", true},
    };
    for (const auto &each : cases) {
        QByteArray document = flat(each.body);
        // The outline string itself opens with "<office:styles>", so the element stays open and
        // the "Break" style still follows inside it.
        document.replace("<office:styles>", outline);
        const OdfParagraphReader::Result result = readFlat(document);
        ASSERT_TRUE(result.ok) << each.body;
        EXPECT_EQ(result.labelsShown, each.shown) << each.body;
    }
}

TEST(OdfParagraphReaderTest, FilesItCannotReadSayWhy)
{
    // 300 nested text:section elements, never closed.
    QByteArray deep;
    for (int i = 0; i < 300; ++i)
        deep += "<text:section>";
    // The cases are a paragraph missing its closing '>', a document with no body, and the deep
    // unclosed sections. Each must fail with a reason and no partial paragraphs.
    for (const QByteArray &file : {flat("<text:p>a</text:p"), QByteArray("<office:document/>"), flat(deep)}) {
        const OdfParagraphReader::Result result = readFlat(file);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_TRUE(result.paragraphs.isEmpty());
    }
}
