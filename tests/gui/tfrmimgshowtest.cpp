// The file and image viewer through its real window, on files the test makes, with its
// pages decoded by the real geolrep-imagedecoder.
#include "imagedecoderpagesource.h"
#include "testimages.h"
#include "viewer/imagepaintbox.h"
#include "viewer/tfrmimgshow.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TfrmImgShowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewModeOpensTheRowsPageOfATiff();
    void aSingleImageHidesThePageBar();
    void changingThePageResetsTheZoom();
    void smallImagesKeepTheirScaleLargeOnesAreFitted();
    void rotationBothWays();
    void chooseModeStartsAtTheDescriptionsDirectory();
    void chooseReturnsThePageOrNothingForOfficeDocuments();
    void backStopsAtTheDescriptionsDirectory();
    void theViewStylesShowTheSameFiles();
    void filesThatAreNoImagesShowWhatTheyAre();
    void hostileFilesSayWhyAndGoodOnesShowWhileBrowsingWithTheArrowKeys();
    void aNewerRequestDropsADecoderThatHangs();

private:
    // Waits until the page asked for has come or its message has.
    bool decoded(int milliseconds = 20000);
    // Writes the bytes to name under the temporary directory, first making any subdirectories the
    // name holds, and returns the full path.
    QString write(const QString &name, const QByteArray &bytes);
    // Saves a solid-colour image of the given size; QImage::save picks the format from the suffix,
    // so photo.jpg becomes JPEG and small.png PNG.
    QString saveImage(const QString &name, QSize size);
    QString text(const char *name) const { return m_window->findChild<QLabel *>(QLatin1String(name))->text(); }
    // Finds a child by object name, a tool button unless another type is given; null when none
    // matches.
    template <typename T = QToolButton> T *control(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir *m_dir = nullptr;
    TfrmImgShow *m_window = nullptr;
};

QString TfrmImgShowTest::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString TfrmImgShowTest::saveImage(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    const QString path = m_dir->filePath(name);
    image.save(path);
    return path;
}

// The decoder program built with the tests, under the GEOLREP_BIN_DIR path the build defines.
const QString Decoder = QStringLiteral(GEOLREP_BIN_DIR "/geolrep-imagedecoder");

bool TfrmImgShowTest::decoded(int milliseconds)
{
    // qWaitFor keeps the event loop running so the decoder's answer can arrive; it returns false
    // if isDecoding is still true at the limit.
    return QTest::qWaitFor([this] { return !m_window->isDecoding(); }, milliseconds);
}

void TfrmImgShowTest::init()
{
    m_dir = new QTemporaryDir;
    // The temporary directory is the description directory, the top the browser tests climb back
    // to.
    m_window = new TfrmImgShow;
    m_window->setDescriptionDirectory(m_dir->path());
    m_window->setPageSource(std::make_unique<ImageDecoderPageSource>(Decoder));
}

void TfrmImgShowTest::cleanup()
{
    // The window goes first, so the temporary directory is removed only after nothing browses it.
    delete m_window;
    delete m_dir;
}

void TfrmImgShowTest::viewModeOpensTheRowsPageOfATiff()
{
    m_window->ViewerFromRow = true;
    m_window->ViewerFilePath = write(QStringLiteral("scans/скан.tif"), TestImages::multiPageTiff(4));
    m_window->ViewerPageText = QStringLiteral("3");
    m_window->show();
    // Page text "3" is the zero-based page 2, set as soon as the window shows, before any
    // decoding.
    QCOMPARE(m_window->currentPage(), 2);
    QVERIFY(decoded());
    QCOMPARE(m_window->pageCount(), 4);
    QCOMPARE(m_window->currentPage(), 2);
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 3 из 4"));
    QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("stlbFilePage"))->isVisible());
    // Page 2 of multiPageTiff is 10 + 2 = 12 pixels wide and 4 high.
    QCOMPARE(m_window->findChild<ImagePaintBox *>()->image().size(), QSize(12, 4));
    // View mode: no browser, no "Выбрать", and the cancel button closes.
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("spnlBrowser"))->isVisible());
    QVERIFY(!control<QPushButton>("btnChoose")->isVisible());
    QCOMPARE(control<QPushButton>("btnCancel")->text(), QStringLiteral("Закрыть"));

    // A page text beyond the file shows its last page, and the label says so; no number opens page 1.
    m_window->hide();
    // Page 9 of a 4-page file falls back to the last page.
    m_window->ViewerPageText = QStringLiteral("9");
    m_window->show();
    QVERIFY(decoded());
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 4 из 4"));
    m_window->hide();
    // Text with no number opens page 1.
    m_window->ViewerPageText = QStringLiteral("третья");
    m_window->show();
    QVERIFY(decoded());
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 1 из 4"));
}

void TfrmImgShowTest::aSingleImageHidesThePageBar()
{
    m_window->ViewerFilePath = saveImage(QStringLiteral("photo.jpg"), QSize(40, 30));
    m_window->show();
    QVERIFY(decoded());
    QCOMPARE(m_window->pageCount(), 1);
    QCOMPARE(m_window->findChild<ImagePaintBox *>()->image().size(), QSize(40, 30));
    // With a single page the page bar stays hidden.
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("stlbFilePage"))->isVisible());
}

void TfrmImgShowTest::changingThePageResetsTheZoom()
{
    m_window->ViewerFilePath = write(QStringLiteral("scan.tif"), TestImages::multiPageTiff(4));
    m_window->show();
    QVERIFY(decoded());
    auto *track = control<QSlider>("sTrackBar");
    track->setValue(5);
    QCOMPARE(text("slblZoom"), QStringLiteral("x5"));
    // Slider value 5 gives minScale + 4: each step above 1 adds 1 to the scale.
    QCOMPARE(m_window->scale(), m_window->minScale() + 4);
    // Moving to page 1 resets slider, scale and label to the minimum at once, before the new page
    // is decoded.
    control("tbtnNextPage")->click();
    QCOMPARE(m_window->currentPage(), 1);
    QCOMPARE(m_window->scale(), m_window->minScale());
    QCOMPARE(track->value(), 1);
    QCOMPARE(text("slblZoom"), QStringLiteral("x1"));
    QVERIFY(decoded());
    // Page 1 is 10 + 1 = 11 pixels wide.
    QCOMPARE(m_window->findChild<ImagePaintBox *>()->image().size(), QSize(11, 4));
    // The page buttons stop at the ends.
    control("tbtnPrevPage")->click();
    // From page 1 the first click reaches page 0 and the second stays there.
    control("tbtnPrevPage")->click();
    QCOMPARE(m_window->currentPage(), 0);
}

void TfrmImgShowTest::smallImagesKeepTheirScaleLargeOnesAreFitted()
{
    m_window->ViewerFilePath = saveImage(QStringLiteral("small.png"), QSize(40, 30));
    m_window->show();
    QVERIFY(decoded());
    QCOMPARE(m_window->scale(), 1.0);
    auto *area = m_window->findChild<QScrollArea *>(QStringLiteral("sbxImage"));
    auto *picture = m_window->findChild<ImagePaintBox *>();
    QCOMPARE(picture->size(), QSize(40, 30));
    // The 40 x 30 picture sits centred in the viewport to within a pixel.
    QVERIFY(qAbs(picture->geometry().center().x() - area->viewport()->rect().center().x()) <= 1);

    m_window->hide();
    m_window->ViewerFilePath = saveImage(QStringLiteral("large.png"), QSize(4000, 1000));
    m_window->show();
    QVERIFY(decoded());
    // 4000 x 1000 does not fit, so the scale drops below 1 until the picture fits the viewport
    // both ways.
    QVERIFY(m_window->scale() < 1.0);
    QVERIFY(picture->width() <= area->viewport()->width());
    QVERIFY(picture->height() <= area->viewport()->height());
    // The decoder sends the page as large as it is shown, and the whole of it once the user
    // zooms in; the scale stays that of the page's own pixels.
    QCOMPARE(picture->image().size(), picture->size());
    // Zooming in to slider value 3 makes the decoder send all 4000 x 1000 pixels, while the
    // painted size stays the image size times the scale.
    control<QSlider>("sTrackBar")->setValue(3);
    QVERIFY(decoded());
    QCOMPARE(picture->image().size(), QSize(4000, 1000));
    QCOMPARE(picture->size(), QSize(qRound(4000 * m_window->scale()), qRound(1000 * m_window->scale())));

    // Hidden, the window keeps nothing decoded.
    m_window->hide();
    QVERIFY(picture->image().isNull());
}

void TfrmImgShowTest::rotationBothWays()
{
    m_window->ViewerFilePath = write(QStringLiteral("one.tif"), TestImages::multiPageTiff(1));
    m_window->show();
    QVERIFY(decoded());
    auto *picture = m_window->findChild<ImagePaintBox *>();
    control("tbtnUndo")->click();
    // tbtnUndo turns the 10 x 4 page a quarter counter-clockwise into 4 x 10, moving the white
    // pixel from (9, 3) to (3, 0).
    QCOMPARE(picture->image().size(), QSize(4, 10));
    QCOMPARE(qGray(picture->image().pixel(3, 0)), 255); // counter-clockwise: the bottom-right corner goes up
    control("tbtnRedo")->click();
    // Two clockwise turns from -90 degrees reach +90, again 4 x 10.
    control("tbtnRedo")->click();
    QCOMPARE(picture->image().size(), QSize(4, 10));
}

// A row without a file: the browser opens at the description's directory, on its first file.
void TfrmImgShowTest::chooseModeStartsAtTheDescriptionsDirectory()
{
    write(QStringLiteral("a-text.docx"), "not really");
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    m_window->ViewerFromRow = false;
    // A trailing slash and no file name: the path names only the directory.
    m_window->ViewerFilePath = m_dir->path() + QLatin1Char('/');
    m_window->ViewerCaptionText = QStringLiteral("Глава 1");
    m_window->show();
    // The title puts ViewerCaptionText after the fixed prefix.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Глава 1"));
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), QDir::cleanPath(m_dir->path()));
    QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("spnlBrowser"))->isVisible());
    QCOMPARE(control<QPushButton>("btnCancel")->text(), QStringLiteral("Отмена"));
    // QTRY_COMPARE because the browser lists the folder after show returns; the subfolder is
    // passed over and the one file is shown.
    QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("a-text.docx"));
}

void TfrmImgShowTest::chooseReturnsThePageOrNothingForOfficeDocuments()
{
    const QString tiff = write(QStringLiteral("scan.tif"), TestImages::multiPageTiff(4));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = tiff;
    m_window->ViewerPageText = QStringLiteral("2");
    m_window->show();
    QVERIFY(decoded());
    control<QPushButton>("btnChoose")->click();
    // Choosing accepts the dialog, keeps the file and its page text, and records the file as
    // ViewerLastChosen.
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QCOMPARE(m_window->ViewerFilePath, tiff);
    QCOMPARE(m_window->ViewerPageText, QStringLiteral("2"));
    QCOMPARE(m_window->ViewerLastChosen, tiff);

    const QString document = write(QStringLiteral("report.docx"), "not really");
    m_window->ViewerFilePath = document;
    m_window->ViewerPageText = QStringLiteral("7");
    m_window->show();
    control<QPushButton>("btnChoose")->click();
    QCOMPARE(m_window->ViewerFilePath, document);
    // For report.docx, which is no image, the page text 7 is cleared.
    QCOMPARE(m_window->ViewerPageText, QString());

    // "Отмена" returns no file; a missing file falls back on the last one chosen.
    m_window->ViewerFilePath = m_dir->filePath(QStringLiteral("gone.tif"));
    m_window->show();
    // gone.tif does not exist, so the window shows the last file chosen, report.docx.
    QCOMPARE(m_window->shownFile(), document);
    control<QPushButton>("btnCancel")->click();
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    // Cancelling rejects and empties ViewerFilePath, whatever file was shown.
    QCOMPARE(m_window->ViewerFilePath, QString());
}

void TfrmImgShowTest::backStopsAtTheDescriptionsDirectory()
{
    const QString deep = write(QStringLiteral("scans/2013/scan.tif"), TestImages::multiPageTiff(1));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = deep;
    m_window->show();
    // The browser opens at the file's own directory, scans/2013.
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), QFileInfo(deep).absolutePath());
    control("tbtnBack")->click();
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), m_dir->filePath(QStringLiteral("scans")));
    // In scans only the 2013 folder is there, so no file can be chosen.
    QVERIFY(!control<QPushButton>("btnChoose")->isEnabled());
    control("tbtnBack")->click();
    // The first of these clicks reaches the description directory and the second leaves it there.
    control("tbtnBack")->click();
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), QDir::cleanPath(m_dir->path()));
}

// The four styles of the browser show the same folder, and the table keeps the selection.
void TfrmImgShowTest::theViewStylesShowTheSameFiles()
{
    const QString tiff = write(QStringLiteral("scan.tif"), TestImages::multiPageTiff(2));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = tiff;
    m_window->show();
    auto *list = m_window->findChild<QListView *>(QStringLiteral("sShellListView"));
    auto *table = m_window->findChild<QAbstractItemView *>(QStringLiteral("sShellTableView"));
    const QList<QAction *> styles = control("tbtnViewStyle")->menu()->actions();
    // Menu order: large icons at index 0, a list mode at index 2, the table at index 3.
    QCOMPARE(styles.size(), 4);
    QCOMPARE(styles.at(0)->text(), QStringLiteral("Крупные значки"));
    styles.at(3)->trigger(); // "Таблица"
    QVERIFY(table->isVisible() && !list->isVisible());
    QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("scan.tif"));
    // The table shows the same folder as the list and keeps scan.tif current.
    QCOMPARE(table->rootIndex(), list->rootIndex());
    styles.at(0)->trigger();
    QVERIFY(list->isVisible() && !table->isVisible());
    QCOMPARE(list->viewMode(), QListView::IconMode);
    styles.at(2)->trigger();
    QCOMPARE(list->viewMode(), QListView::ListMode);
    // Switching styles leaves the shown file as it was.
    QCOMPARE(m_window->shownFile(), tiff);
}

void TfrmImgShowTest::filesThatAreNoImagesShowWhatTheyAre()
{
    m_window->ViewerFilePath = write(QStringLiteral("notes.txt"), "текст");
    m_window->show();
    auto *picture = m_window->findChild<ImagePaintBox *>();
    // Without waiting for any decode, a text file shows no image and its message is just the file
    // name.
    QVERIFY(picture->image().isNull());
    QCOMPARE(picture->message(), QStringLiteral("notes.txt"));

    m_window->hide();
    const QByteArray tiff = TestImages::multiPageTiff(1);
    // Only the first 20 bytes: the 8-byte header, the 2-byte entry count and 10 bytes of the first
    // 12-byte entry.
    m_window->ViewerFilePath = write(QStringLiteral("damaged.tif"), tiff.left(20));
    m_window->show();
    QVERIFY(decoded());
    QCOMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("damaged.tif"));
    QVERIFY(picture->image().isNull());
    // The decoder's failure comes back as no image and a message with the fixed prefix.
    QVERIFY2(picture->message().startsWith(QStringLiteral("Изображение не удаётся показать: ")), qPrintable(picture->message()));
}

// A report folder as it may come from outside, stepped through in the browser with the
// arrow keys: every bad file gives the Russian message and the editor goes on, every good
// one shows, 16-bit scans included.
void TfrmImgShowTest::hostileFilesSayWhyAndGoodOnesShowWhileBrowsingWithTheArrowKeys()
{
    // A 16-bit RGBA PNG, expected to show at 30 x 20 as f-deep.png.
    QImage deep(30, 20, QImage::Format_RGBA64);
    deep.fill(QColor::fromRgba64(0xffff, 0x8000, 0x0000, 0xffff));
    QBuffer deepPng;
    deepPng.open(QIODevice::WriteOnly);
    QVERIFY(deep.save(&deepPng, "PNG"));
    QImage colour(25, 15, QImage::Format_RGB32);
    colour.fill(QColor(30, 90, 160));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QVERIFY(colour.save(&png, "PNG"));
    // The content of d-pict.tif, which the table expects to be reported as not a TIFF image.
    const QByteArray pict = QByteArray(512, '\0') + QByteArray::fromHex("0000000000000a000a001102ff0c00") + QByteArray(64, '\0');
    struct Case
    {
        const char *name; // in the browser's order
        QByteArray bytes;
        const char *reason; // empty: the picture shows
        QSize size;
    };
    // The names sort a to h so the browser lists them in table order. c-huge claims 100000 x
    // 100000, ten thousand megapixels, over only 16 bytes of pixels, so its header alone must trip
    // the 300-megapixel limit. e-png is PNG data under a .tif name. The good ones are a 16-bit
    // PNG, a 16-bit RGB TIFF and a two-page TIFF whose first page is 10 x 4.
    const Case cases[] = {
        {"a-empty.tif", QByteArray(), "пуст", {}},
        {"b-cut.tif", TestImages::multiPageTiff(2).left(20), "не удаётся", {}},
        {"c-huge.tif", TestImages::singleTiff(100000, 100000, 8, 1, QByteArray(16, '\x80')), "больше предела в 300 мегапикселей", {}},
        {"d-pict.tif", pict, "не является изображением TIFF", {}},
        {"e-png.tif", png.data(), "содержит изображение PNG", {}},
        {"f-deep.png", deepPng.data(), "", QSize(30, 20)},
        {"g-deep.tif", TestImages::sixteenBitTiff(30, 20, {0xffff, 0x8000, 0x0000}), "", QSize(30, 20)},
        {"h-scan.tif", TestImages::multiPageTiff(2), "", QSize(10, 4)},
    };
    for (const Case &c : cases)
        write(QString::fromUtf8(c.name), c.bytes);
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = m_dir->filePath(QString::fromUtf8(cases[0].name));
    m_window->show();
    auto *list = m_window->findChild<QListView *>(QStringLiteral("sShellListView"));
    auto *picture = m_window->findChild<ImagePaintBox *>();
    // Wait until the browser lists all eight files before stepping through them.
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), int(std::size(cases)));
    for (const Case &c : cases) {
        // Each Down key at the end of a pass moves the browser to the next file; this pass waits
        // until that file is the one shown.
        QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QString::fromUtf8(c.name));
        QVERIFY2(decoded(), c.name);
        // A non-empty reason means the file must be refused: no image, the fixed prefix, and the
        // reason in the message.
        if (*c.reason) {
            QVERIFY2(picture->image().isNull(), c.name);
            QVERIFY2(picture->message().startsWith(QStringLiteral("Изображение не удаётся показать: ")), qPrintable(picture->message()));
            QVERIFY2(picture->message().contains(QString::fromUtf8(c.reason)), qPrintable(picture->message()));
        } else {
            QVERIFY2(!picture->image().isNull(), qPrintable(c.name + QStringLiteral(": ") + picture->message()));
            // pageSize is the page's own size, whatever scale it is shown at.
            QCOMPARE(picture->pageSize(), c.size);
        }
        QTest::keyClick(list, Qt::Key_Down);
    }
    // The 16-bit colour shows its high bytes.
    QTest::keyClick(list, Qt::Key_Up);
    QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("g-deep.tif"));
    QVERIFY(decoded());
    // The 16-bit values 0xffff, 0x8000 and 0x0000 show as 255, 128 and 0.
    QCOMPARE(picture->image().pixelColor(5, 5), QColor(255, 128, 0));
}

// The window answers while a decoder works: the next file cancels a decoder that never
// answers, and one left alone is ended at the time limit with a message.
void TfrmImgShowTest::aNewerRequestDropsADecoderThatHangs()
{
    // A bash script given as the decoder program: it reads the whole request from stdin; if the
    // request contains "hang", as one naming a-hang.tif does, it sleeps 60 seconds, otherwise it
    // passes the request and its arguments on to the real decoder.
    const QString standIn = write(QStringLiteral("tools/decoder"),
                                  "#!/bin/bash\nrequest=$(cat)\ncase \"$request\" in *hang*) exec sleep 60;; esac\n"
                                  "printf '%s' \"$request\" | exec " + Decoder.toUtf8() + " \"$@\"\n");
    // The script must be executable by its owner to be started.
    QFile::setPermissions(standIn, QFile::permissions(standIn) | QFileDevice::ExeOwner);
    auto source = std::make_unique<ImageDecoderPageSource>(standIn);
    // A request that takes longer than 1500 ms is ended with a message.
    source->setWaitLimit(1500);
    m_window->setPageSource(std::move(source));
    write(QStringLiteral("a-hang.tif"), TestImages::multiPageTiff(1));
    write(QStringLiteral("b-good.tif"), TestImages::multiPageTiff(1));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = m_dir->filePath(QStringLiteral("a-hang.tif"));
    m_window->show();
    auto *list = m_window->findChild<QListView *>(QStringLiteral("sShellListView"));
    auto *picture = m_window->findChild<ImagePaintBox *>();
    // Three rows: the two TIFFs and the tools folder that holds the script.
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 3);
    // The request for a-hang.tif is still running when the key is pressed.
    QVERIFY(m_window->isDecoding());
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("b-good.tif"));
    QVERIFY(decoded(1000));
    // b-good.tif was decoded in less than the 1.5 s limit, so the hung request did not hold it up.
    QVERIFY2(clock.elapsed() < 1500, "the good file waited for the hung one");
    QCOMPARE(picture->image().size(), QSize(10, 4));

    QTest::keyClick(list, Qt::Key_Up);
    QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("a-hang.tif"));
    // Left alone, the hung request is ended at the 1.5 s limit and its message says so; 10 s
    // leaves room for that.
    QVERIFY(decoded(10000));
    QVERIFY2(picture->message().contains(QStringLiteral("разбор не закончен за 1.5 с")), qPrintable(picture->message()));
}

QTEST_MAIN(TfrmImgShowTest)
#include "tfrmimgshowtest.moc"
