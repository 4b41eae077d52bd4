// The translation of libxml2's reasons into the Russian message and its frame. The input
// is "reason\nsource text\n" followed by the description text the positions refer to;
// the first two bytes choose the line and column.
#include "check/schemacaptions.h"
#include "check/sourcetaglocator.h"
#include "check/validatorreasontranslator.h"
#include "xml/xmldocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

XmlDocument loadSchema()
{
    return XmlDocument::parseFile(QStringLiteral(GEOLREP_SCHEMA_DIR "/GeolRep7.xsd"), XmlDocument::Use::ReadOnly).document;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const XmlDocument schema = loadSchema();
    static const SchemaCaptions captions(schema);
    if (size < 2)
        return 0;
    const int line = data[0] % 64;
    const int column = data[1] % 128;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype reasonEnd = bytes.indexOf('\n');
    const qsizetype sourceEnd = reasonEnd < 0 ? -1 : bytes.indexOf('\n', reasonEnd + 1);
    const QString reason = QString::fromUtf8(bytes.left(reasonEnd < 0 ? bytes.size() : reasonEnd));
    const QString source = reasonEnd < 0 ? QString() : QString::fromUtf8(bytes.mid(reasonEnd + 1, sourceEnd < 0 ? -1 : sourceEnd - reasonEnd - 1));
    const QByteArray description = sourceEnd < 0 ? QByteArray() : bytes.mid(sourceEnd + 1);

    const SourceTagLocator locator(description);
    const ValidatorReasonTranslator translator(captions, locator);
    const QString translated = translator.TranslateValidatorReason(reason, source, line, column);
    ValidationMessageText(translated, line, column);
    translator.EnclosingElementCaption(line, column);
    translator.SourceElementCaption(source);
    return 0;
}
