// The editor's side against the real geolrep-imagedecoder fed with mutated pictures: the
// first byte of the input picks the name's kind, the rest is the file. The decoder may
// fail in any way; the editor must get a page or a message, within the waiting limit.
#include "imagedecoderpagesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct Context
{
    Context()
    {
        static int argc = 1;
        static char name[] = "fuzz_image_decoder";
        static char *argv[] = {name, nullptr};
        application = new QCoreApplication(argc, argv);
        source = new ImageDecoderPageSource(QStringLiteral(GEOLREP_BIN_DIR "/geolrep-imagedecoder"));
        source->setWaitLimit(5000);
    }
    QCoreApplication *application;
    QTemporaryDir directory;
    ImageDecoderPageSource *source;
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Context context;
    if (size < 1)
        return 0;
    static const char *const kinds[] = {"tif", "jpg", "png", "bmp", "gif", "ico"};
    const QString path = context.directory.filePath(QStringLiteral("picture.") + QLatin1String(kinds[data[0] % 6]));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    file.close();

    std::optional<ImagePageSource::Page> answer;
    QEventLoop loop;
    context.source->request({path, data[0] / 6 % 3, (data[0] & 0x80) ? QSize() : QSize(300, 200), Qt::white},
                            [&](const ImagePageSource::Page &page) {
                                answer = page;
                                loop.quit();
                            });
    if (!answer)
        loop.exec();
    if (!answer || (answer->image.isNull() == answer->message.isEmpty()))
        std::abort();
    QFile::remove(path);
    return 0;
}
