// The editor's reading of geolrep-imagedecoder's answer: whatever the decoder writes, the
// editor gets a page whose image matches its header, or a message, and never reads past
// the answer.
#include "imagepageanswer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    const ImagePageSource::Page page = ImagePageAnswer::read(answer);
    if (page.image.isNull()) {
        if (page.message.isEmpty())
            std::abort();
        return 0;
    }
    if (!page.message.isEmpty() || page.pageCount < 1 || page.page < 0 || page.page >= page.pageCount
        || page.image.width() > page.pageSize.width() || page.image.height() > page.pageSize.height()
        || !ImagePageAnswer::carries(page.image.format()))
        std::abort();
    // Every pixel lies inside the answer: reading them all is what the sanitizer watches.
    quint64 sum = 0;
    for (int y = 0; y < page.image.height(); ++y) {
        const uchar *row = page.image.constScanLine(y);
        for (qsizetype x = 0; x < page.image.bytesPerLine(); ++x)
            sum += row[x];
    }
    return sum == quint64(-1) ? 1 : 0;
}
