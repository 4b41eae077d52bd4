// The clean-up of text captured from an office document and its split into section
// number, title and page number.
#include "office/capturedtext.h"
#include "office/tgetdocmessage.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    CapturedText::CleanCapturedText(text);
    TGetDocMessage message;
    CapturedText::SplitNumberedTitle(text, message);
    return 0;
}
