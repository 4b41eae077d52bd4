/*
 * Builds and inspects the byte fixtures the check tests share. validDescription has
 * DescriptionWriter turn the complete test model into XML, either as the writer's own text or
 * re-serialized by libxml2 with indentation. parseDescription reads bytes back into a
 * DescriptionDocument. replaceFirst and placeOf edit a fixture or locate text in it, and they fail
 * the running test without stopping it when the text is absent.
 */
#include "testdoubles.h"
#include "checkfixtures.h"

#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

}

namespace CheckFixtures {

QByteArray validDescription(bool indented)
{
    RecordingPrompt yes;
    const TERModelType model = TestSupport::fullModel();
    DescriptionWriter writer(model, true, &yes);
    const XmlDocument document = writer.build();
    if (!indented)
        return document.toUtf8();
    xmlChar *buffer = nullptr;
    int size = 0;
    // The final 1 asks libxml2 to indent one element per line. The buffer libxml2 allocates is
    // copied into the QByteArray first and only then released with xmlFree.
    xmlDocDumpFormatMemoryEnc(document.raw(), &buffer, &size, "UTF-8", 1);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), size);
    xmlFree(buffer);
    return bytes;
}

DescriptionDocument parseDescription(const QByteArray &bytes, const QString &path)
{
    DescriptionDocument description;
    // As the loader parses a description: read-only, with the start-tag offsets noted.
    XmlParseResult parsed = XmlDocument::parse(bytes, path, XmlDocument::Use::ReadOnly);
    EXPECT_TRUE(parsed.ok()) << parsed.message.toStdString();
    description.dom = std::move(parsed.document);
    description.source = bytes;
    description.path = path;
    return description;
}

QString schemaPath()
{
    return TestSupport::binDir() + QStringLiteral("/GeolRep7.xsd");
}

QByteArray replaceFirst(const QByteArray &bytes, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = bytes.indexOf(from);
    // EXPECT rather than ASSERT lets the test go on with the bytes unchanged, so the later checks
    // still report their own differences.
    EXPECT_GE(at, 0) << "fixture text not found: " << from.toStdString();
    if (at < 0)
        return bytes;
    QByteArray result = bytes;
    result.replace(at, from.size(), to);
    return result;
}

Place placeOf(const QByteArray &bytes, const QByteArray &marker)
{
    const qsizetype at = bytes.indexOf(marker);
    EXPECT_GE(at, 0) << "marker not found: " << marker.toStdString();
    const QByteArray before = bytes.left(at);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    // Decoding the bytes before the marker makes the column count UTF-16 units. Example: before =
    // "ab\nЖ" holds one newline, so the line is 2; the tail "Ж" is two bytes but one unit, so the
    // column is 2.
    return {int(before.count('\n')) + 1, int(QString::fromUtf8(before.mid(lineStart)).size()) + 1};
}

}
