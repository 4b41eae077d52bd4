// The image decoder in a process of its own: every page of a three-page TIFF and of a
// three-frame GIF becomes a PNG, in order; a file that is no picture, a decoder that cannot
// start and one that dies give reasons and no pages; the decoder runs under its limits.
#include "decoderstandin.h"
#include "imagedecoderprocess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Decoder = QStringLiteral(GEOLREP_BIN_DIR "/geolrep-imagedecoder");

// A picture of numbered pages as the sample report's scans are made.
QString makeScans(const QTemporaryDir &directory, const QString &name)
{
    const QString path = directory.filePath(name);
    const int status = QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/examples/make_scans.py"), path,
                                                                    QStringLiteral("3")});
    return status == 0 ? path : QString();
}

int inkOf(const QImage &page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        ink += int(std::count_if(row, row + grey.width(), [](uchar value) { return value < 128; }));
    }
    return ink;
}

}

TEST(ImageDecoderProcess, EveryPageBecomesAPictureInOrder)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QList<QList<QImage>> pagesOfEach;
    for (const QString &name : {QStringLiteral("акт.tif"), QStringLiteral("кадры.gif")}) {
        const QString picture = makeScans(directory, name);
        ASSERT_FALSE(picture.isEmpty()) << name.toStdString();
        const QString folder = directory.filePath(name + QStringLiteral(".pages"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const ImagePageWriter::Result result = ImageDecoderProcess(Decoder).writePages(picture, folder);
        ASSERT_EQ(result.message, QString()) << name.toStdString();
        ASSERT_EQ(result.pages.size(), 3) << name.toStdString();
        QList<QImage> pages;
        for (const QString &page : result.pages) {
            EXPECT_TRUE(page.startsWith(folder));
            pages << QImage(page);
            ASSERT_FALSE(pages.last().isNull()) << page.toStdString();
        }
        // The digits 1, 2 and 3 take 10, 14 and 15 cells of ink beside the same frame.
        EXPECT_LT(inkOf(pages[0]), inkOf(pages[1])) << name.toStdString();
        EXPECT_LT(inkOf(pages[1]), inkOf(pages[2])) << name.toStdString();
        pagesOfEach << pages;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pagesOfEach[0][i].convertToFormat(QImage::Format_Grayscale8), pagesOfEach[1][i].convertToFormat(QImage::Format_Grayscale8))
            << "page " << i + 1 << " of the TIFF and the GIF";
}

TEST(ImageDecoderProcess, SaysWhyNoPageWasWritten)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString text = directory.filePath(QStringLiteral("заметка.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all\n");
    file.close();
    struct Case
    {
        const char *what;
        QString program;
        QString reason;
    };
    const Case cases[] = {
        {"no picture", Decoder, QStringLiteral("не является изображением известного вида")},
        {"no decoder", directory.filePath(QStringLiteral("нет")), QStringLiteral("не запускается")},
        {"a decoder that dies", decoderStandIn(directory, QStringLiteral("dies"), "kill -KILL $$\n"), QStringLiteral("завершилась аварийно")},
        {"pages told but not written", decoderStandIn(directory, QStringLiteral("tells"), "echo 2\n"), QStringLiteral("не записала страниц")},
        {"an empty answer", decoderStandIn(directory, QStringLiteral("silent"), "exit 0\n"), QStringLiteral("не записала страниц")},
    };
    for (const Case &c : cases) {
        const ImagePageWriter::Result result = ImageDecoderProcess(c.program).writePages(text, directory.path());
        EXPECT_TRUE(result.pages.isEmpty()) << c.what;
        EXPECT_TRUE(result.message.contains(c.reason)) << c.what << ": " << result.message.toStdString();
    }
}

TEST(ImageDecoderProcess, TheDecoderRunsUnderLimits)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // A decoder that reports its limits as its reason (bash counts kilobytes).
    const QString reporting = decoderStandIn(directory, QStringLiteral("reports"), "echo \"$(ulimit -v) $(ulimit -t) $(ulimit -f) $(ulimit -c)\"\nexit 1\n");
    const ImagePageWriter::Result result = ImageDecoderProcess(reporting).writePages(directory.path(), directory.path());
    const QStringList limits = result.message.split(QLatin1Char(' '));
    ASSERT_EQ(limits.size(), 4) << result.message.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(limits[0].toLongLong(), ImageDecoderProcess::MemoryLimit / 1024);
#endif
    EXPECT_EQ(limits[1].toInt(), ImageDecoderProcess::ProcessorLimit);
    EXPECT_EQ(limits[2].toLongLong(), ImageDecoderProcess::FileLimit / 1024);
    EXPECT_EQ(limits[3], QStringLiteral("0"));
}
