// The decoder's answer read on the editor's side: pages and refusals as the decoder writes
// them, and every header that lies about its body refused with a message.
#include "imagepageanswer.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray answerOf(const QImage &image, QSize pageSize, int page, int pages)
{
    return ImagePageAnswer::pageHeader(image, pageSize, page, pages)
        + QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// The answer with the 32-bit field after the magic at `index` set to value.
QByteArray withField(QByteArray answer, int index, qint32 value)
{
    qToLittleEndian(value, answer.data() + 8 + 4 * index);
    return answer;
}

}

TEST(ImagePageAnswer, PagesAndRefusalsComeThroughAsWritten)
{
    QImage grey(5, 3, QImage::Format_Grayscale8); // rows of 5 bytes, laid out in 8
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            grey.setPixel(x, y, qRgb(x * 50, x * 50, x * 50));
    QImage colour(3, 2, QImage::Format_BGR888);
    colour.fill(QColor(10, 20, 30));
    colour.setPixelColor(2, 1, QColor(200, 100, 0));
    for (const QImage &image : {grey, colour}) {
        const ImagePageSource::Page page = ImagePageAnswer::read(answerOf(image, QSize(50, 30), 2, 7));
        ASSERT_EQ(page.message, QString());
        EXPECT_EQ(page.image, image);
        EXPECT_EQ(page.pageSize, QSize(50, 30));
        EXPECT_EQ(page.page, 2);
        EXPECT_EQ(page.pageCount, 7);
    }

    const ImagePageSource::Page refused = ImagePageAnswer::read(ImagePageAnswer::refusal(QStringLiteral("Файл пуст")));
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_EQ(refused.message, QStringLiteral("Файл пуст"));
    // A reason too long is cut at whole characters and still read.
    const ImagePageSource::Page cut = ImagePageAnswer::read(ImagePageAnswer::refusal(QString(5000, QChar(0x044F))));
    EXPECT_EQ(cut.message, QString(ImagePageAnswer::MaxReasonBytes / 4, QChar(0x044F)));
}

TEST(ImagePageAnswer, AHeaderThatLiesIsRefused)
{
    QImage image(4, 2, QImage::Format_BGR888);
    image.fill(Qt::gray);
    const QByteArray good = answerOf(image, QSize(8, 4), 0, 1);
    ASSERT_EQ(ImagePageAnswer::read(good).message, QString());
    enum { Kind, PageCount, Page, PageWidth, PageHeight, Width, Height, BytesPerLine, Format, ReasonBytes };
    struct Case
    {
        const char *what;
        QByteArray answer;
    };
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"a header cut short", good.left(40)},
        {"another magic", QByteArray("GRPAGE2\n") + good.mid(8)},
        {"a row missing", good.chopped(12)},
        {"a byte too many", good + 'x'},
        {"no such kind", withField(good, Kind, 3)},
        {"no pages", withField(good, PageCount, 0)},
        {"a page beyond the count", withField(good, Page, 1)},
        {"a negative page", withField(good, Page, -1)},
        {"wider than its page", withField(good, PageWidth, 3)},
        {"no width", withField(good, Width, 0)},
        {"a claim of 100000 x 100000", withField(withField(withField(good, PageWidth, 100000), PageHeight, 100000), Width, 100000)},
        {"rows of another length", withField(good, BytesPerLine, 13)},
        {"a format not carried", withField(good, Format, QImage::Format_ARGB32)},
        {"a format beyond Qt's", withField(good, Format, 1000)},
        {"a reason of another length", withField(ImagePageAnswer::refusal(QStringLiteral("abc")), ReasonBytes, 4)},
        {"an empty reason", withField(ImagePageAnswer::refusal(QStringLiteral("abc")), ReasonBytes, 0).left(64)},
    };
    for (const Case &c : cases) {
        const ImagePageSource::Page page = ImagePageAnswer::read(c.answer);
        EXPECT_TRUE(page.image.isNull()) << c.what;
        EXPECT_TRUE(page.message.startsWith(QStringLiteral("программа разбора дала неверный ответ"))) << c.what << ": "
                                                                                                      << page.message.toStdString();
    }
}

// The editor takes an answer as soon as all of it is in: the header's length, or none.
TEST(ImagePageAnswer, TheHeaderAnnouncesTheWholeLength)
{
    QImage image(5, 3, QImage::Format_Grayscale8); // rows laid out in 8 bytes
    image.fill(7);
    const QByteArray page = answerOf(image, QSize(10, 6), 0, 1);
    const QByteArray refusal = ImagePageAnswer::refusal(QStringLiteral("Файл пуст"));
    enum { Kind, PageCount, Page, PageWidth, PageHeight, Width, Height, BytesPerLine };
    struct Case
    {
        const char *what;
        QByteArray start;
        qint64 announced;
    };
    const Case cases[] = {
        {"a page", page.left(ImagePageAnswer::HeaderSize), ImagePageAnswer::HeaderSize + 3 * 8},
        {"a page, all in", page, ImagePageAnswer::HeaderSize + 3 * 8},
        {"a refusal", refusal, ImagePageAnswer::HeaderSize + qint64(QStringLiteral("Файл пуст").toUtf8().size())},
        {"a header cut short", page.left(ImagePageAnswer::HeaderSize - 1), -1},
        {"another magic", QByteArray("GRPAGE2\n") + page.mid(8), -1},
        {"no such kind", withField(page, Kind, 3), -1},
        {"rows of no bytes", withField(page, BytesPerLine, 0), -1},
        {"more rows than may come", withField(withField(page, BytesPerLine, 1 << 20), Height, 1 << 20), -1},
        {"a reason of no bytes", withField(refusal, 9, 0), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImagePageAnswer::announcedBytes(c.start), c.announced) << c.what;
}
