/*
 * Checks that a locator built over a description's raw bytes finds the line, column and byte
 * offset of a parsed element's start tag, whatever the text's layout. Each case parses its text
 * twice, once for editing and once read-only. It fetches the element by tag name and occurrence
 * and asks a locator over the same bytes for the start tag. The offset must land on '<', and
 * endOfColumn must turn the expected line and column back into the offset just past it. A locator
 * over some other text must give no position.
 */
#include "check/sourcetaglocator.h"
#include "xml/xmldocument.h"

#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

struct LocatorCase
{
    const char *name;
    QByteArray text;
    QByteArray element; // the element to find: the n-th element of this name in document order
    // Zero-based: in "RepeatedTagsCounted" occurrence 3 is the fourth b, the one after "</c>".
    int occurrence;
    int line;
    // One-based and counted in UTF-16 units: in "ColumnsCountUtf16Units" the emoji counts 2 and
    // "ж" counts 1, so b starts at column 13 though its byte offset is 15.
    int column;
};

// gtest prints a parameter through this overload, so a failure names only the case.
void PrintTo(const LocatorCase &c, std::ostream *os)
{
    *os << c.name;
}

xmlNodePtr nthElement(const XmlDocument &document, const char *name, int occurrence)
{
    const QList<XmlNode> found = document.elementsByTagName(name);
    // Null when the document has fewer than occurrence + 1 such elements; the test then stops on
    // the ASSERT_NE below.
    return occurrence < found.size() ? found.at(occurrence).raw() : nullptr;
}

// Descriptions written otherwise than by the writer: repeated tags, markup
// that holds tag-like text, other line ends, tags over several lines.
const LocatorCase kCases[] = {
    {"UniqueTagOnOneLine", "<?xml version=\"1.0\"?>\n<a><b x=\"1\"/><b x=\"2\"/></a>", "b", 1, 2, 14},
    {"RepeatedTagsCounted", "<a><b/><b/><c><b/></c><b/></a>", "b", 3, 1, 23},
    {"RepeatedTagInsideUniqueAncestor", "<a><p n=\"1\"><b/></p><p n=\"2\"><b/><b/></p></a>", "b", 2, 1, 34},
    {"CommentHoldsTagText", "<a><!-- <b/> --><![CDATA[<b/>]]><b/><b/></a>", "b", 1, 1, 37},
    {"ProcessingInstructionBefore", "<?xml version=\"1.0\"?>\n<?pi <b/>?>\n<a><b/><b/></a>", "b", 0, 3, 4},
    {"CrLfLineEnds", "<a>\r\n  <b/>\r\n  <b/>\r\n</a>", "b", 1, 3, 3},
    {"LoneCarriageReturns", "<a>\r<b/>\r  <b/></a>", "b", 1, 3, 3},
    {"StartTagOverSeveralLines", "<a>\n<b\n  x=\"1\"\n  y=\"2\"/>\n<b x=\"3\"/></a>", "b", 0, 2, 1},
    {"ColumnsCountUtf16Units", "<a t=\"\xF0\x9F\x98\x80 ж\"><b/></a>", "b", 0, 1, 13},
    {"SameTagWithOtherQuotes", "<a><b x='1'/><b x=\"1\"/></a>", "b", 1, 1, 14},
    {"AttributeHoldsGreaterThan", "<a><b x=\"1>2\"/>\n<b x=\"1>2\"/></a>", "b", 1, 2, 1},
    {"DocumentTypeHoldsTagText", "<!DOCTYPE a [<!ELEMENT b EMPTY>]><a><b/><b/></a>", "b", 1, 1, 41},
    {"NameThatStartsAnotherName", "<a><bb/><b/><bb/><b/></a>", "b", 1, 1, 18},
};

class Locator : public testing::TestWithParam<LocatorCase>
{
};

}

TEST_P(Locator, FindsTheElementsStartTag)
{
    const LocatorCase &c = GetParam();
    // A read-only parse notes where start tags end; an editable one leaves the search to the text.
    for (XmlDocument::Use use : {XmlDocument::Use::Edit, XmlDocument::Use::ReadOnly}) {
        XmlParseResult parsed = XmlDocument::parse(c.text, {}, use);
        ASSERT_TRUE(parsed.ok()) << parsed.message.toStdString();
        xmlNodePtr element = nthElement(parsed.document, c.element.constData(), c.occurrence);
        ASSERT_NE(element, nullptr);
        // Only the read-only parse records where a start tag ends, yet the locator must find the
        // same place from either parse.
        EXPECT_EQ(XmlNode(element).startTagEndOffset() >= 0, use == XmlDocument::Use::ReadOnly);
        const SourceTagLocator locator(c.text);
        const std::optional<SourcePosition> position = locator.startTagOf(element);
        ASSERT_TRUE(position.has_value());
        EXPECT_EQ(position->line, c.line);
        EXPECT_EQ(position->column, c.column);
        EXPECT_EQ(c.text.at(position->offset), '<');
        EXPECT_EQ(locator.endOfColumn(c.line, c.column), position->offset + 1);
    }
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Texts, Locator, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LocatorCase> &info) { return std::string(info.param.name); });

// The element comes from one text but the locator reads another, so the tag cannot be matched
// there and no position comes back.
TEST(Locator, TextThatIsNotTheParsedOneGivesNoPlace)
{
    XmlParseResult parsed = XmlDocument::parse("<a><b/></a>");
    ASSERT_TRUE(parsed.ok());
    const SourceTagLocator other(QByteArrayView("<a><c/></a>"));
    EXPECT_FALSE(other.startTagOf(nthElement(parsed.document, "b", 0)).has_value());
}
