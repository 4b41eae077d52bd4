#include "xml/xmldocument.h"
#include "xml/xmlnode.h"
#include "xml/xmlstreamwriter.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

#include <libxml/tree.h>

namespace {

QByteArray libxml2Bytes(const XmlDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(document.save(buffer));
    return buffer.data();
}

QByteArray streamedBytes(const XmlDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter out(buffer);
    out.writeDocument(document.root().raw());
    EXPECT_TRUE(out.finish());
    return buffer.data();
}

QByteArray streamedNode(const XmlNode &node, std::span<const XmlStreamWriter::Override> overrides)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter out(buffer);
    out.writeNode(node.raw(), overrides);
    EXPECT_TRUE(out.finish());
    return buffer.data();
}

XmlDocument parsed(const QByteArray &text)
{
    XmlParseResult result = XmlDocument::parse(text);
    EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    return std::move(result.document);
}

}

// Every description of the corpus, as libxml2 saves it and as the stream writes it.
TEST(XmlStreamWriterTest, WritesEveryCorpusDescriptionAsLibxml2SavesIt)
{
    const QDir corpus(TestSupport::sourceDir() + QStringLiteral("/tests/data/descriptions"));
    const QStringList files = corpus.entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GT(files.size(), 20);
    for (const QString &name : files) {
        XmlParseResult result = XmlDocument::parseFile(corpus.filePath(name));
        if (!result.message.isEmpty())
            continue; // the corpus holds broken files for the reader's tests
        EXPECT_EQ(streamedBytes(result.document), libxml2Bytes(result.document)) << name.toStdString();
    }
}

// Values that need escaping, set through libxml2 as the writer sets them, in attributes and text.
TEST(XmlStreamWriterTest, EscapesValuesAsLibxml2Does)
{
    XmlDocument document = parsed(QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r xmlns:xsi=\"urn:x\" xsi:a=\"\" b=\"\"><t></t><e/><c>x</c></r>"));
    const QString tricky = QStringLiteral("a<b>&c\"d'e\tf\ng\rh «Кириллица» \U0001F600 ]]> &amp;");
    const XmlNode root = document.root();
    root.setAttribute("b", tricky);
    root.firstChildElement("t").setText(tricky);
    root.firstChildElement("e").setText(QString());
    EXPECT_EQ(streamedBytes(document), libxml2Bytes(document));
}

// Nodes a description seldom or never holds, made through libxml2: still its bytes.
TEST(XmlStreamWriterTest, WritesTheOtherKindsOfNodeAsLibxml2Does)
{
    XmlDocument document = parsed(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                    "<!DOCTYPE r SYSTEM \"r.dtd\"><!--before--><?first data?>"
                                                    "<r a=\"1\"><?bare?><!--in-->t<e/></r><!--after-->"));
    xmlNode *root = document.root().raw();
    xmlDoc *doc = root->doc;
    xmlAddChild(root, xmlNewReference(doc, BAD_CAST "named"));
    xmlAddChild(root, xmlNewCDataBlock(doc, BAD_CAST "a]]>b]]>", 8));
    xmlAddChild(root, xmlNewCDataBlock(doc, nullptr, 0));
    xmlAddChild(root, xmlNewCDataBlock(doc, BAD_CAST "", 0));
    xmlNewNs(root, BAD_CAST "urn:\"q\"", BAD_CAST "p");
    xmlNewNs(root, BAD_CAST "urn:\"q'", BAD_CAST "s");
    xmlNs *ns = xmlNewNs(root, BAD_CAST "urn:n", BAD_CAST "n");
    xmlNewNsProp(root, ns, BAD_CAST "b", BAD_CAST "2");
    xmlNewChild(root, ns, BAD_CAST "child", nullptr);
    EXPECT_EQ(streamedBytes(document).toStdString(), libxml2Bytes(document).toStdString()); // readable when they differ
}

// A copy of a template with its own values is written as the copy libxml2 would save.
TEST(XmlStreamWriterTest, OverridesGiveTheValuesOfACopy)
{
    const QByteArray source = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r level=\"\" pagenum=\"\" description=\"\"><p></p><q line=\"\" n=\"\"/></r>");
    XmlDocument expected = parsed(source);
    const XmlNode root = expected.root();
    root.setAttribute("description", QStringLiteral("Текст \"в кавычках\""));
    root.removeAttribute("pagenum");
    root.setAttribute("extra", QStringLiteral("после"));
    root.firstChildElement("p").setText(QStringLiteral("a&b"));
    root.firstChildElement("q").removeAttribute("line");

    XmlDocument templateDocument = parsed(source);
    const XmlNode t = templateDocument.root();
    const XmlStreamWriter::Override values[] = {
        {t.raw(), "description", QStringLiteral("Текст \"в кавычках\"")},
        {t.raw(), "pagenum", std::nullopt},
        {t.raw(), "extra", QStringLiteral("после")},
        {t.firstChildElement("p").raw(), nullptr, QStringLiteral("a&b")},
        {t.firstChildElement("q").raw(), "line", std::nullopt},
    };
    const QByteArray saved = libxml2Bytes(expected);
    const QByteArray body = saved.mid(saved.indexOf('\n') + 1).chopped(1);
    EXPECT_EQ(streamedNode(t, values), body);
}

// An override names an attribute without a namespace, as setting one by its name does:
// a namespaced attribute of that name stays, and the plain one is added after it; text
// set on an element with children follows them in place of the first.
TEST(XmlStreamWriterTest, OverridesMeetAttributesAndChildrenAsSettingThemDoes)
{
    const QByteArray source = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                "<r xmlns:n=\"urn:n\" n:a=\"kept\"><first/><second/>x</r>");
    XmlDocument expected = parsed(source);
    expected.root().setAttribute("a", QStringLiteral("plain"));
    expected.root().setText(QStringLiteral("set"));

    XmlDocument templateDocument = parsed(source);
    const XmlNode t = templateDocument.root();
    const XmlStreamWriter::Override values[] = {
        {t.raw(), "a", QStringLiteral("plain")},
        {t.raw(), nullptr, QStringLiteral("set")},
    };
    const QByteArray saved = libxml2Bytes(expected);
    EXPECT_EQ(streamedNode(t, values), saved.mid(saved.indexOf('\n') + 1).chopped(1));
}

// A device that refuses the output is told.
TEST(XmlStreamWriterTest, AFailingDeviceIsReported)
{
    XmlDocument document = parsed(QByteArrayLiteral("<r/>"));
    QBuffer closed;
    XmlStreamWriter out(closed);
    out.writeDocument(document.root().raw());
    EXPECT_FALSE(out.finish());
}
