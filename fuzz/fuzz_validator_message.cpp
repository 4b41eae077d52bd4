// The taking apart of libxml2's validation messages and their translation into the Russian
// message and its frame. The input is "message\nsource text\n" followed by the description
// text the positions refer to; the first three bytes choose the line, the column and
// libxml2's error code.
#include "check/schemacaptions.h"
#include "check/sourcetaglocator.h"
#include "check/validatorerroradapter.h"
#include "check/validatorreasontranslator.h"
#include "xml/xmldocument.h"

#include <libxml/xmlerror.h>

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
    if (size < 3)
        return 0;
    const int line = data[0] % 64;
    const int column = data[1] % 128;
    // Every schema-validity code, and a few past either end of them.
    const int code = XML_SCHEMAV_NOROOT - 2 + data[2] % (XML_SCHEMAV_MISC - XML_SCHEMAV_NOROOT + 5);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const qsizetype messageEnd = bytes.indexOf('\n');
    const qsizetype sourceEnd = messageEnd < 0 ? -1 : bytes.indexOf('\n', messageEnd + 1);
    LibxmlValidationError error;
    error.code = code;
    error.message = QString::fromUtf8(bytes.left(messageEnd < 0 ? bytes.size() : messageEnd));
    error.line = line;
    const QString source = messageEnd < 0 ? QString() : QString::fromUtf8(bytes.mid(messageEnd + 1, sourceEnd < 0 ? -1 : sourceEnd - messageEnd - 1));
    const QByteArray description = sourceEnd < 0 ? QByteArray() : bytes.mid(sourceEnd + 1);

    const SourceTagLocator locator(description);
    ValidatorParseError parsed = ValidatorErrorAdapter::adapt(error, locator);
    parsed.srcText = source;
    parsed.linepos = column;
    const ValidatorReasonTranslator translator(captions, locator);
    const QString translated = translator.TranslateValidatorReason(parsed);
    ValidationMessageText(translated, line, column);
    translator.EnclosingElementCaption(line, column);
    translator.SourceElementCaption(source);
    return 0;
}
