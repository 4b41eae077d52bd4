// The pieces of an .odt read from its parts: content.xml as the input, with styles.xml after
// a NUL where there is one.
#include "office/odttextreader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const OdtTextReader::Result result =
        OdtTextReader::readParts(split < 0 ? bytes : bytes.left(split), split < 0 ? QByteArray() : bytes.mid(split + 1));
    if (result.ok && result.parts.isEmpty() && !result.shownText.isEmpty())
        __builtin_trap(); // text shown that no piece carries
    return 0;
}
