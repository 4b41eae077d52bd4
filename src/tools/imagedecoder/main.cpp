// geolrep-imagedecoder pages PICTURE FOLDER
//
// Writes every page of the picture as FOLDER/page-00001.png, page-00002.png, ... and
// prints the number of pages. Exit status 0 when every page was written, 1 when the
// picture or a page could not be read or written (the reason printed instead), 2 for a
// wrong command line. Standard output is the answer alone: the libraries below talk on
// standard error. The caller sets the process's limits.
#include "viewer/freeimageloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QTextStream>

namespace {

constexpr int MaxPages = 99999; // the width of the page files' numbers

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

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 || arguments.at(1) != QStringLiteral("pages")) {
        QTextStream(stderr) << "usage: geolrep-imagedecoder pages PICTURE FOLDER" << Qt::endl;
        return 2;
    }
    return writePages(arguments.at(2), arguments.at(3));
}
