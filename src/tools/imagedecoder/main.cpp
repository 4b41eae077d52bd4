// geolrep-imagedecoder pages PICTURE FOLDER
//   Writes every page of the picture as FOLDER/page-00001.png, page-00002.png, ... and
//   prints the number of pages. Exit status 0 when every page was written, 1 when the
//   picture or a page could not be read or written (the reason printed instead).
// geolrep-imagedecoder count PICTURE
//   Prints the number of pages of the picture. Exit status 0, or 1 when the picture
//   cannot be read (the reason printed instead).
// geolrep-imagedecoder view
//   Reads one request on standard input, "PAGE WIDTH HEIGHT #rrggbb" and a line break,
//   then the picture's file name to the end, and writes the page fitted into WIDTH x
//   HEIGHT (0 0: the whole page, up to a limit of pixels) as an ImagePageAnswer, or the
//   reason why it cannot be shown. Exit status 0 with an answer written, 3 when the
//   processor time ran out.
// Exit status 2 for a wrong command line. Standard output is the answer alone: the
// libraries below talk on standard error. The caller sets the process's limits.
#include "freeimageloader.h"
#include "imagepageanswer.h"
#include "pagescaler.h"
#include "tiffstrippage.h"

#include "model/reportfilekinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTextStream>

#include <csignal>
#include <new>

#include <unistd.h>

namespace {

constexpr int MaxPages = 99999; // the width of the page files' numbers
constexpr int OutOfTime = 3;

QString pageFile(const QString &folder, int page)
{
    return QDir(folder).filePath(QStringLiteral("page-%1.png").arg(page + 1, 5, 10, QLatin1Char('0')));
}

int fail(const QString &message)
{
    QTextStream(stdout) << message << Qt::endl;
    return 1;
}

int writePages(const QString &picture, const QString &folder)
{
    FreeImageLoader loader;
    loader.setBackground(Qt::white); // paper behind transparent parts
    if (!loader.open(picture))
        return fail(loader.message());
    if (loader.pageCount() > MaxPages)
        return fail(QStringLiteral("В изображении \"%1\" больше %2 страниц").arg(picture).arg(MaxPages));
    for (int page = 0; page < loader.pageCount(); ++page) {
        if (!loader.showPage(page))
            return fail(loader.message());
        QImageWriter writer(pageFile(folder, page), "png");
        if (!writer.write(loader.image()))
            return fail(QStringLiteral("Страницу %1 не удаётся записать: %2").arg(page + 1).arg(writer.errorString()));
    }
    QTextStream(stdout) << loader.pageCount() << Qt::endl;
    return 0;
}

int countPages(const QString &picture)
{
    FreeImageLoader loader;
    if (!loader.open(picture))
        return fail(loader.message());
    QTextStream(stdout) << loader.pageCount() << Qt::endl;
    return 0;
}

bool writeAll(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(size));
        if (written < 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

int refuse(const QString &reason)
{
    const QByteArray answer = ImagePageAnswer::refusal(reason);
    return writeAll(answer.constData(), answer.size()) ? 0 : 1;
}

int answer(const QImage &shown, QSize pageSize, int page, int pageCount)
{
    const QByteArray header = ImagePageAnswer::pageHeader(shown, pageSize, page, pageCount);
    return writeAll(header.constData(), header.size()) && writeAll(reinterpret_cast<const char *>(shown.constBits()), shown.sizeInBytes())
        ? 0
        : 1;
}

struct ViewRequest
{
    int page = 0;
    QSize box;
    QColor background;
    QString file;
};

bool readRequest(ViewRequest &request)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QList<QByteArray> fields = bytes.left(lineEnd).split(' ');
    if (lineEnd < 0 || fields.size() != 4)
        return false;
    bool pageRead = false, widthRead = false, heightRead = false;
    request.page = fields[0].toInt(&pageRead);
    request.box = QSize(fields[1].toInt(&widthRead), fields[2].toInt(&heightRead));
    request.background = QColor(QString::fromLatin1(fields[3]));
    request.file = QFile::decodeName(bytes.mid(lineEnd + 1));
    return pageRead && widthRead && heightRead && request.page >= 0 && request.background.isValid() && !request.file.isEmpty();
}

int viewPage()
{
    ViewRequest request;
    if (!readRequest(request))
        return refuse(QStringLiteral("Неверный запрос к программе разбора"));
    try {
        if (ReportFileKinds::pictureKind(request.file) == ReportFileKinds::PictureKind::Tiff) {
            const TiffStripPage::Result tiff = TiffStripPage::shown(request.file, request.page, request.box, ImagePageAnswer::MaxPixels);
            if (tiff.shown && tiff.pageCount <= ImagePageAnswer::MaxPages)
                return answer(tiff.image, tiff.pageSize, tiff.page, tiff.pageCount);
        }
        FreeImageLoader loader;
        loader.setBackground(request.background);
        loader.setBottomUp(true); // the scaler reads every row anyway
        if (!loader.open(request.file))
            return refuse(loader.message());
        if (loader.pageCount() > ImagePageAnswer::MaxPages)
            return refuse(QStringLiteral("В изображении больше %1 страниц").arg(ImagePageAnswer::MaxPages));
        // A page beyond the file shows its last one.
        const int page = std::min(request.page, loader.pageCount() - 1);
        if (!loader.showPage(page))
            return refuse(loader.message());
        const QImage shown = PageScaler::scaled(loader.image(), request.box, ImagePageAnswer::MaxPixels, true);
        if (shown.isNull() || !ImagePageAnswer::carries(shown.format()))
            return refuse(QStringLiteral("Страницу %1 не удаётся уменьшить для показа").arg(page + 1));
        return answer(shown, loader.image().size(), page, loader.pageCount());
    } catch (const std::bad_alloc &) {
        return refuse(QStringLiteral("Для разбора изображения не хватает памяти"));
    }
}

}

int main(int argc, char *argv[])
{
    // The processor limit ends a decoder with a status of its own.
    std::signal(SIGXCPU, [](int) { ::_exit(OutOfTime); });
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments.at(1) == QStringLiteral("pages"))
        return writePages(arguments.at(2), arguments.at(3));
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("count"))
        return countPages(arguments.at(2));
    if (arguments.size() == 2 && arguments.at(1) == QStringLiteral("view"))
        return viewPage();
    QTextStream(stderr) << "usage: geolrep-imagedecoder pages PICTURE FOLDER\n"
                           "       geolrep-imagedecoder count PICTURE\n"
                           "       geolrep-imagedecoder view < REQUEST" << Qt::endl;
    return 2;
}
