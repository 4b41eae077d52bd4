// The file and image viewer through its real window, on files the test makes.
#include "testimages.h"
#include "viewer/imagepaintbox.h"
#include "viewer/tfrmimgshow.h"

#include <QDir>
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

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString saveImage(const QString &name, QSize size);
    QString text(const char *name) const { return m_window->findChild<QLabel *>(QLatin1String(name))->text(); }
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

void TfrmImgShowTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new TfrmImgShow;
    m_window->setDescriptionDirectory(m_dir->path());
}

void TfrmImgShowTest::cleanup()
{
    delete m_window;
    delete m_dir;
}

void TfrmImgShowTest::viewModeOpensTheRowsPageOfATiff()
{
    m_window->ViewerFromRow = true;
    m_window->ViewerFilePath = write(QStringLiteral("scans/скан.tif"), TestImages::multiPageTiff(4));
    m_window->ViewerPageText = QStringLiteral("3");
    m_window->show();
    QCOMPARE(m_window->pageCount(), 4);
    QCOMPARE(m_window->currentPage(), 2);
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 3 из 4"));
    QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("stlbFilePage"))->isVisible());
    QCOMPARE(m_window->findChild<ImagePaintBox *>()->image().size(), QSize(12, 4));
    // View mode: no browser, no "Выбрать", and the cancel button closes.
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("spnlBrowser"))->isVisible());
    QVERIFY(!control<QPushButton>("btnChoose")->isVisible());
    QCOMPARE(control<QPushButton>("btnCancel")->text(), QStringLiteral("Закрыть"));

    // A page text beyond the file shows its last page, and the label says so; no number opens page 1.
    m_window->hide();
    m_window->ViewerPageText = QStringLiteral("9");
    m_window->show();
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 4 из 4"));
    m_window->hide();
    m_window->ViewerPageText = QStringLiteral("третья");
    m_window->show();
    QCOMPARE(text("spnlPages"), QStringLiteral("Страница 1 из 4"));
}

void TfrmImgShowTest::aSingleImageHidesThePageBar()
{
    m_window->ViewerFilePath = saveImage(QStringLiteral("photo.jpg"), QSize(40, 30));
    m_window->show();
    QCOMPARE(m_window->pageCount(), 1);
    QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("stlbFilePage"))->isVisible());
}

void TfrmImgShowTest::changingThePageResetsTheZoom()
{
    m_window->ViewerFilePath = write(QStringLiteral("scan.tif"), TestImages::multiPageTiff(4));
    m_window->show();
    auto *track = control<QSlider>("sTrackBar");
    track->setValue(5);
    QCOMPARE(text("slblZoom"), QStringLiteral("x5"));
    QCOMPARE(m_window->scale(), m_window->minScale() + 4);
    control("tbtnNextPage")->click();
    QCOMPARE(m_window->currentPage(), 1);
    QCOMPARE(m_window->scale(), m_window->minScale());
    QCOMPARE(track->value(), 1);
    QCOMPARE(text("slblZoom"), QStringLiteral("x1"));
    // The page buttons stop at the ends.
    control("tbtnPrevPage")->click();
    control("tbtnPrevPage")->click();
    QCOMPARE(m_window->currentPage(), 0);
}

void TfrmImgShowTest::smallImagesKeepTheirScaleLargeOnesAreFitted()
{
    m_window->ViewerFilePath = saveImage(QStringLiteral("small.png"), QSize(40, 30));
    m_window->show();
    QCOMPARE(m_window->scale(), 1.0);
    auto *area = m_window->findChild<QScrollArea *>(QStringLiteral("sbxImage"));
    auto *picture = m_window->findChild<ImagePaintBox *>();
    QCOMPARE(picture->size(), QSize(40, 30));
    QVERIFY(qAbs(picture->geometry().center().x() - area->viewport()->rect().center().x()) <= 1);

    m_window->hide();
    m_window->ViewerFilePath = saveImage(QStringLiteral("large.png"), QSize(4000, 1000));
    m_window->show();
    QVERIFY(m_window->scale() < 1.0);
    QVERIFY(picture->width() <= area->viewport()->width());
    QVERIFY(picture->height() <= area->viewport()->height());
}

void TfrmImgShowTest::rotationBothWays()
{
    m_window->ViewerFilePath = write(QStringLiteral("one.tif"), TestImages::multiPageTiff(1));
    m_window->show();
    auto *picture = m_window->findChild<ImagePaintBox *>();
    control("tbtnUndo")->click();
    QCOMPARE(picture->image().size(), QSize(4, 10));
    control("tbtnRedo")->click();
    control("tbtnRedo")->click();
    QCOMPARE(picture->image().size(), QSize(4, 10));
}

// A row without a file: the browser opens at the description's directory, on its first file.
void TfrmImgShowTest::chooseModeStartsAtTheDescriptionsDirectory()
{
    write(QStringLiteral("a-text.docx"), "not really");
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = m_dir->path() + QLatin1Char('/');
    m_window->ViewerCaptionText = QStringLiteral("Глава 1");
    m_window->show();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Глава 1"));
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), QDir::cleanPath(m_dir->path()));
    QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("spnlBrowser"))->isVisible());
    QCOMPARE(control<QPushButton>("btnCancel")->text(), QStringLiteral("Отмена"));
    QTRY_COMPARE(QFileInfo(m_window->shownFile()).fileName(), QStringLiteral("a-text.docx"));
}

void TfrmImgShowTest::chooseReturnsThePageOrNothingForOfficeDocuments()
{
    const QString tiff = write(QStringLiteral("scan.tif"), TestImages::multiPageTiff(4));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = tiff;
    m_window->ViewerPageText = QStringLiteral("2");
    m_window->show();
    control<QPushButton>("btnChoose")->click();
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
    QCOMPARE(m_window->ViewerPageText, QString());

    // "Отмена" returns no file; a missing file falls back on the last one chosen.
    m_window->ViewerFilePath = m_dir->filePath(QStringLiteral("gone.tif"));
    m_window->show();
    QCOMPARE(m_window->shownFile(), document);
    control<QPushButton>("btnCancel")->click();
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    QCOMPARE(m_window->ViewerFilePath, QString());
}

void TfrmImgShowTest::backStopsAtTheDescriptionsDirectory()
{
    const QString deep = write(QStringLiteral("scans/2013/scan.tif"), TestImages::multiPageTiff(1));
    m_window->ViewerFromRow = false;
    m_window->ViewerFilePath = deep;
    m_window->show();
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), QFileInfo(deep).absolutePath());
    control("tbtnBack")->click();
    QCOMPARE(QDir::cleanPath(m_window->browsedDirectory()), m_dir->filePath(QStringLiteral("scans")));
    QVERIFY(!control<QPushButton>("btnChoose")->isEnabled());
    control("tbtnBack")->click();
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
    QCOMPARE(styles.size(), 4);
    QCOMPARE(styles.at(0)->text(), QStringLiteral("Крупные значки"));
    styles.at(3)->trigger(); // "Таблица"
    QVERIFY(table->isVisible() && !list->isVisible());
    QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("scan.tif"));
    QCOMPARE(table->rootIndex(), list->rootIndex());
    styles.at(0)->trigger();
    QVERIFY(list->isVisible() && !table->isVisible());
    QCOMPARE(list->viewMode(), QListView::IconMode);
    styles.at(2)->trigger();
    QCOMPARE(list->viewMode(), QListView::ListMode);
    QCOMPARE(m_window->shownFile(), tiff);
}

void TfrmImgShowTest::filesThatAreNoImagesShowWhatTheyAre()
{
    m_window->ViewerFilePath = write(QStringLiteral("notes.txt"), "текст");
    m_window->show();
    auto *picture = m_window->findChild<ImagePaintBox *>();
    QVERIFY(picture->image().isNull());
    QCOMPARE(picture->message(), QStringLiteral("notes.txt"));

    m_window->hide();
    const QByteArray tiff = TestImages::multiPageTiff(1);
    m_window->ViewerFilePath = write(QStringLiteral("damaged.tif"), tiff.left(20));
    m_window->show();
    QVERIFY(picture->image().isNull());
    QVERIFY(!picture->message().isEmpty());
}

QTEST_MAIN(TfrmImgShowTest)
#include "tfrmimgshowtest.moc"
