// The viewer's pages from geolrep-imagedecoder: a page fitted into a box or whole, in
// order, and every way a decoder can fail (dying, hanging, running out of processor time,
// answering nonsense, not starting) giving a message; the decoder runs under its limits,
// without a network socket, and ends with the editor.
#include "decoderstandin.h"
#include "imagedecoderpagesource.h"
#include "imagepageanswer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Decoder = QStringLiteral(GEOLREP_BIN_DIR "/geolrep-imagedecoder");

// The answer to one request, the event loop running meanwhile; none within the deadline.
std::optional<ImagePageSource::Page> decode(ImagePageSource &source, const ImagePageSource::Request &request, int deadline = 20000)
{
    std::optional<ImagePageSource::Page> answer;
    QEventLoop loop;
    source.request(request, [&](const ImagePageSource::Page &page) {
        answer = page;
        loop.quit();
    });
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    if (!answer)
        loop.exec();
    return answer;
}

class ImageDecoderPageSourceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    QString picture(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        // a dark left half: the way round can be seen after scaling
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixel(x, y, qRgb(10, 10, 10));
        const QString path = directory.filePath(name);
        return image.save(path) ? path : QString();
    }

    QTemporaryDir directory;
};

}

TEST_F(ImageDecoderPageSourceTest, APageComesFittedIntoTheBoxOrWhole)
{
    ImageDecoderPageSource source(Decoder);
    const QString png = picture(QStringLiteral("карта.png"), QSize(1200, 800));
    struct Case
    {
        QSize box;
        QSize size;
    };
    for (const Case c : {Case{QSize(300, 300), QSize(300, 200)}, Case{QSize(2000, 2000), QSize(1200, 800)}, Case{QSize(), QSize(1200, 800)}}) {
        const auto page = decode(source, {png, 0, c.box, Qt::white});
        ASSERT_TRUE(page.has_value());
        ASSERT_EQ(page->message, QString());
        EXPECT_EQ(page->image.size(), c.size);
        EXPECT_EQ(page->pageSize, QSize(1200, 800));
        EXPECT_EQ(page->pageCount, 1);
        EXPECT_EQ(page->image.pixelColor(c.size.width() / 4, c.size.height() / 2), QColor(10, 10, 10));
        EXPECT_EQ(page->image.pixelColor(c.size.width() * 3 / 4, c.size.height() / 2), QColor(200, 40, 40));
    }
}

TEST_F(ImageDecoderPageSourceTest, ANewRequestDropsTheOneUnderWay)
{
    ImageDecoderPageSource source(Decoder);
    const QString first = picture(QStringLiteral("a.png"), QSize(40, 30));
    const QString second = picture(QStringLiteral("b.png"), QSize(50, 20));
    int firstAnswers = 0;
    source.request({first, 0, QSize(100, 100), Qt::white}, [&](const ImagePageSource::Page &) { ++firstAnswers; });
    const auto page = decode(source, {second, 0, QSize(100, 100), Qt::white});
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->image.size(), QSize(50, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(firstAnswers, 0);
}

TEST_F(ImageDecoderPageSourceTest, EveryFailureOfTheDecoderIsAMessage)
{
    const QString png = picture(QStringLiteral("a.png"), QSize(40, 30));
    struct Case
    {
        const char *what;
        QString program;
        QString reason;
    };
    const Case cases[] = {
        {"no decoder", directory.filePath(QStringLiteral("нет")), QStringLiteral("не запускается")},
        {"a decoder that dies", decoderStandIn(directory, QStringLiteral("dies"), "cat >/dev/null; kill -SEGV $$\n"), QStringLiteral("завершилась аварийно")},
        {"out of processor time", decoderStandIn(directory, QStringLiteral("slow"), "exit 3\n"), QStringLiteral("процессорного времени")},
        {"a decoder that hangs", decoderStandIn(directory, QStringLiteral("hangs"), "exec sleep 60\n"), QStringLiteral("разбор не закончен за 0.5 с")},
        {"nonsense", decoderStandIn(directory, QStringLiteral("talks"), "echo hello\n"), QStringLiteral("неверный ответ")},
        {"nothing", decoderStandIn(directory, QStringLiteral("silent"), "exit 0\n"), QStringLiteral("неверный ответ")},
        {"an error status", decoderStandIn(directory, QStringLiteral("fails"), "exit 7\n"), QStringLiteral("с кодом 7")},
    };
    for (const Case &c : cases) {
        ImageDecoderPageSource source(c.program);
        source.setWaitLimit(500);
        const auto page = decode(source, {png, 0, QSize(100, 100), Qt::white});
        ASSERT_TRUE(page.has_value()) << c.what;
        EXPECT_TRUE(page->image.isNull()) << c.what;
        EXPECT_TRUE(page->message.contains(c.reason)) << c.what << ": " << page->message.toStdString();
    }
}

// A decoder whose answer is all written is not waited for to end.
TEST_F(ImageDecoderPageSourceTest, AWholeAnswerIsTakenWithoutWaitingForTheDecoderToEnd)
{
    QImage image(3, 2, QImage::Format_BGR888);
    image.fill(QColor(10, 20, 30));
    const QByteArray page = ImagePageAnswer::pageHeader(image, QSize(6, 4), 0, 2)
        + QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    for (const QByteArray &answer : {page, ImagePageAnswer::refusal(QStringLiteral("Страница не читается"))}) {
        QFile file(directory.filePath(QStringLiteral("answer")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(answer);
        file.close();
        ImageDecoderPageSource source(decoderStandIn(directory, QStringLiteral("lingers"),
                                                     "cat >/dev/null; cat '" + QFile::encodeName(file.fileName()) + "'; exec sleep 60\n"));
        source.setWaitLimit(10000);
        const auto shown = decode(source, {QStringLiteral("/any.tif"), 0, QSize(100, 100), Qt::white}, 5000);
        ASSERT_TRUE(shown.has_value()) << "the answer waited for the decoder to end";
        EXPECT_EQ(shown->message, answer == page ? QString() : QStringLiteral("Страница не читается"));
        EXPECT_EQ(shown->image.size(), answer == page ? QSize(3, 2) : QSize(0, 0));
    }
}

TEST_F(ImageDecoderPageSourceTest, TheDecoderRunsUnderLimitsWithoutANetwork)
{
    // A decoder that refuses with what it sees of itself: its limits, what socket() gives,
    // whether a descriptor of the editor's reached it, and the signal its caller's end sends.
    const QString reporting = decoderStandIn(directory, QStringLiteral("reports"), R"(exec python3 -c '
import ctypes, os, resource, socket, struct, sys
sys.stdin.buffer.read()
try:
    socket.socket()
    network = "open"
except OSError as error:
    network = str(error.errno)
death = ctypes.c_int()
ctypes.CDLL(None).prctl(2, ctypes.byref(death))
inherited = "kept" if os.path.exists("/proc/self/fd/" + os.environ["GEOLREP_TEST_FD"]) else "closed"
limits = [resource.getrlimit(which)[0] for which in (resource.RLIMIT_AS, resource.RLIMIT_CPU, resource.RLIMIT_FSIZE, resource.RLIMIT_CORE)]
reason = " ".join(str(value) for value in limits + [network, inherited, death.value]).encode()
sys.stdout.buffer.write(b"GRPAGE1\n" + struct.pack("<10i", 2, 0, 0, 0, 0, 0, 0, 0, 0, len(reason)).ljust(56, b"\0") + reason)
'
)");
    // A descriptor of the editor's without close-on-exec, as a library may leave one.
    const int editorsOwn = ::dup2(::open("/dev/null", O_RDONLY), 100);
    ASSERT_EQ(editorsOwn, 100);
    qputenv("GEOLREP_TEST_FD", QByteArray::number(editorsOwn));
    ImageDecoderPageSource source(reporting);
    const auto page = decode(source, {picture(QStringLiteral("a.png"), QSize(4, 4)), 0, QSize(10, 10), Qt::white});
    ::close(editorsOwn);
    ASSERT_TRUE(page.has_value());
    const QStringList seen = page->message.split(QLatin1Char(' '));
    ASSERT_EQ(seen.size(), 7) << page->message.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(seen[0].toLongLong(), ImageDecoderPageSource::MemoryLimit);
#endif
    EXPECT_EQ(seen[1].toInt(), ImageDecoderPageSource::ProcessorLimit);
    EXPECT_EQ(seen[2], QStringLiteral("0")) << "a page to show is written into no file";
    EXPECT_EQ(seen[3], QStringLiteral("0"));
    EXPECT_EQ(seen[4], QStringLiteral("13")) << "socket() is refused with EACCES";
    EXPECT_EQ(seen[5], QStringLiteral("closed"));
    EXPECT_EQ(seen[6], QStringLiteral("9")) << "it is killed when the editor ends";
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
