#include "xml/nodevalues.h"
#include "xml/xmldocument.h"

#include <gtest/gtest.h>

TEST(XmlDocument, NodeValues)
{
    XmlParseResult parsed = XmlDocument::parse(R"(<a x="" y="v"><b>text</b><c/></a>)");
    ASSERT_TRUE(parsed.ok()) << parsed.message.toStdString();
    XmlNode root = parsed.document.root();
    EXPECT_EQ(NodeValueOrZero(root.attributeNode("x")), QStringLiteral("0"));
    EXPECT_EQ(NodeValueOrZero(root.attributeNode("y")), QStringLiteral("v"));
    EXPECT_EQ(NodeValueOrZero(root.attributeNode("missing")), QStringLiteral("0"));
    EXPECT_EQ(NodeValueOrEmpty(root.attributeNode("missing")), QString());
    EXPECT_EQ(NodeValueOrEmpty(root.firstChildElement("b").firstChild()), QStringLiteral("text"));
    EXPECT_EQ(root.firstChildElement("c").text(), QString());
}

TEST(XmlDocument, HostileInputIsRefused)
{
    struct Case { const char *name; QByteArray data; };
    const Case cases[] = {
        {"not well-formed", "<a><b></a>"},
        {"truncated", "<?xml version=\"1.0\"?><Header><BlockTechnolInf>"},
        {"not UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xff\xfe</a>"},
        {"empty", ""},
        {"entity bomb", "<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">"
                        "<!ENTITY z \"&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;\">]><a>&z;</a>"},
        {"external entity", "<!DOCTYPE a [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><a>&f;</a>"},
    };
    for (const Case &c : cases) {
        XmlParseResult parsed = XmlDocument::parse(c.data);
        EXPECT_FALSE(parsed.ok()) << c.name;
        EXPECT_FALSE(parsed.message.isEmpty()) << c.name;
    }
}

TEST(XmlDocument, EditsAndSerialisation)
{
    XmlParseResult parsed = XmlDocument::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><t k=\"\" m=\"\"/><u>old</u></a>");
    ASSERT_TRUE(parsed.ok());
    XmlDocument &doc = parsed.document;
    XmlNode t = doc.firstElementByTagName("t");
    XmlNode copy = t.cloneDeep();
    t.insertBefore(copy);
    copy.setAttribute("k", QStringLiteral("1 & <2>"));
    copy.removeAttribute("m");
    doc.firstElementByTagName("u").setText(QStringLiteral("новый"));
    EXPECT_EQ(doc.elementsByTagName("t").size(), 2);
    const QByteArray bytes = doc.toUtf8();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains("<a><t k=\"1 &amp; &lt;2&gt;\"/><t k=\"\" m=\"\"/><u>\xd0\xbd\xd0\xbe\xd0\xb2\xd1\x8b\xd0\xb9</u></a>")) << bytes.constData();
}

TEST(XmlDocument, XPathWithNamespace)
{
    XmlParseResult parsed = XmlDocument::parse(
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="A"/><xs:element name="B"/></xs:schema>)");
    ASSERT_TRUE(parsed.ok());
    const auto found = parsed.document.select(QStringLiteral(".//*[@name=\"B\"]"), {},
                                              {{QStringLiteral("xs"), QStringLiteral("http://www.w3.org/2001/XMLSchema")}});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().qualifiedName(), QStringLiteral("xs:element"));
}
