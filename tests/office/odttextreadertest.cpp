// The .odt reader on content.xml written here: the office's white-space rule, the page
// break a paragraph style brings, and the files it leaves to the office.
#include "office/odttextreader.h"

#include <gtest/gtest.h>

namespace {

// Declares only the prefixes these bodies and styles use; there are no drawing elements here.
const char Namespaces[] = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                          "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";

// Builds a content.xml: optional automatic paragraph styles, then the body inside office:text,
// pasted unescaped.
QByteArray content(const QByteArray &body, const QByteArray &automatic = {})
{
    return QByteArray("<office:document-content ") + Namespaces + "><office:automatic-styles>" + automatic
        + "</office:automatic-styles><office:body><office:text>" + body + "</office:text></office:body></office:document-content>";
}

// Builds a styles.xml: `common` goes into office:styles and `automatic` into that file's own
// office:automatic-styles, whose names may clash with content.xml's.
QByteArray styles(const QByteArray &common, const QByteArray &automatic = {})
{
    return QByteArray("<office:document-styles ") + Namespaces + "><office:styles>" + common + "</office:styles><office:automatic-styles>"
        + automatic + "</office:automatic-styles></office:document-styles>";
}

// Renders the parts as one string with one marker per kind. Text stands as is, a field's shown
// text goes in braces, and the ends of paragraph, cell and row, page breaks, objects and note
// marks become single symbols, so each case compares as one string.
QString pieces(const OdtTextReader::Result &result)
{
    QString text;
    for (const WriterTextPart &part : result.parts) {
        switch (part.kind) {
        case WriterTextPart::Kind::Text: text += part.text; break;
        case WriterTextPart::Kind::Field: text += QStringLiteral("{") + part.text + QStringLiteral("}"); break;
        case WriterTextPart::Kind::ParagraphEnd: text += QStringLiteral("¶"); break;
        case WriterTextPart::Kind::CellEnd: text += QStringLiteral("¤"); break;
        case WriterTextPart::Kind::RowEnd: text += QStringLiteral("|"); break;
        case WriterTextPart::Kind::PageBreak: text += QStringLiteral("^"); break;
        case WriterTextPart::Kind::Object: text += QStringLiteral("*"); break;
        case WriterTextPart::Kind::NoteMark: text += QStringLiteral("#"); break;
        }
    }
    return text;
}

}

TEST(OdtTextReader, ReadsTheBodyAsTheOfficeDoes)
{
    // `pieces` is the rendering of the parts that `body` must produce.
    const struct
    {
        const char *body;
        const char *pieces;
    } cases[] = {
        // Runs of white space are one space, none at a paragraph's start; text:s, text:tab
        // and text:line-break stand as they are.
        {"<text:p>\n   Раз  \t два\n  <text:span> три </text:span></text:p>", "Раз два три ¶"},
        {"<text:p><text:s text:c=\"3\"/> а <text:tab/> б<text:line-break/> в</text:p>", "    а \t б\n в¶"},
        {"<text:p>Стр. <text:page-number>4</text:page-number> из <text:page-count>9</text:page-count></text:p>", "Стр. {4} из {9}¶"},
        {"<text:p>Сноска<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>тело</text:p>"
         "</text:note-body></text:note>.</text:p>",
         "Сноска#.¶"},
        {"<text:list><text:list-item><text:p>один</text:p></text:list-item></text:list><text:section><text:p/></text:section>",
         "один¶¶"},
        {"<table:table><table:table-row><table:table-cell><text:p>А</text:p></table:table-cell><table:table-cell><text:p/>"
         "</table:table-cell></table:table-row></table:table>",
         "А¤¤|"},
    };
    for (const auto &each : cases) {
        // Empty styles: these bodies name no styles.
        const OdtTextReader::Result result = OdtTextReader::readParts(content(each.body), {});
        ASSERT_TRUE(result.ok) << each.body << ": " << result.message.toStdString();
        EXPECT_EQ(pieces(result), QString::fromUtf8(each.pieces)) << each.body;
    }
    // The note's number is part of the office's body text, line ends are not.
    EXPECT_EQ(OdtTextReader::readParts(content(cases[3].body), {}).shownText, QStringLiteral("Сноска1."));
}

// A paragraph starts a page by its automatic style or a common style it comes from; a
// header's automatic style of the same name in styles.xml is another style.
TEST(OdtTextReader, APageBreakComesFromTheParagraphsStyles)
{
    // "Глава" breaks before a page and "Глава2" inherits the break from it.
    const QByteArray common = "<style:style style:name=\"Глава\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/>"
                              "</style:style><style:style style:name=\"Глава2\" style:family=\"paragraph\" style:parent-style-name=\"Глава\"/>";
    // An automatic "P2" in styles.xml that breaks pages; content.xml has its own "P2", which must
    // not pick it up.
    const QByteArray headers = "<style:style style:name=\"P2\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/>"
                               "</style:style>";
    // "P1" reaches the break through Глава2 and then Глава; content.xml's "P2" has no break.
    const QByteArray automatic = "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Глава2\"/>"
                                 "<style:style style:name=\"P2\" style:family=\"paragraph\"/>";
    const OdtTextReader::Result result = OdtTextReader::readParts(
        content("<text:p>а</text:p><text:p text:style-name=\"P1\">б</text:p><text:p text:style-name=\"P2\">в</text:p>", automatic),
        styles(common, headers));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // Exactly one page break, before б; в gets none despite the styles.xml "P2" of the same name.
    EXPECT_EQ(pieces(result), QStringLiteral("а¶^б¶в¶"));
}

TEST(OdtTextReader, LeavesToTheOfficeWhatItHasNoRuleFor)
{
    // Lists nested 1000 deep around one paragraph.
    const QByteArray deepLists = QByteArray("<text:list><text:list-item>").repeated(1000) + "<text:p>x</text:p>"
        + QByteArray("</text:list-item></text:list>").repeated(1000);
    // Spans nested 1000 deep inside one paragraph.
    const QByteArray deepSpans = "<text:p>" + QByteArray("<text:span>").repeated(1000) + "x" + QByteArray("</text:span>").repeated(1000)
        + "</text:p>";
    // Tracked changes, hidden text, a text:s count of two billion, repeated rows, an unknown
    // field, an unclosed paragraph and the two deep nests must each fail with a reason.
    for (const QByteArray &body : {
             QByteArray("<text:tracked-changes/><text:p>а</text:p>"),
             QByteArray("<text:p>а<text:hidden-text text:string-value=\"б\"/></text:p>"),
             QByteArray("<text:p><text:s text:c=\"2000000000\"/></text:p>"),
             QByteArray("<table:table><table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row></table:table>"),
             QByteArray("<text:p><text:unknown-field>а</text:unknown-field></text:p>"),
             QByteArray("<text:p>а</text:p><text:p>"),
             deepLists,
             deepSpans,
         }) {
        const OdtTextReader::Result result = OdtTextReader::readParts(content(body), {});
        EXPECT_FALSE(result.ok) << body.left(120).toStdString();
        EXPECT_FALSE(result.message.isEmpty()) << body.left(120).toStdString();
        // A failed read keeps no parts it collected before the failure.
        EXPECT_TRUE(result.parts.isEmpty());
    }
}
