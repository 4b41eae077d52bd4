#pragma once

#include "viewer/imagepagesource.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class ImagePaintBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;
class QTreeView;
class QWidget;

// The file and image viewer. View mode (not modal) shows one file at its page; choose
// mode (modal) lets the user pick a file and a page from the report's directory.
// Pictures are never decoded here: an ImagePageSource decodes the page elsewhere and
// sends it as large as it is shown (the whole page when the user zooms in); the window
// goes on meanwhile, and a newer request drops the older one. What was decoded is freed
// when the window hides.
class TfrmImgShow : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImgShow(QWidget *parent = nullptr);
    ~TfrmImgShow() override;

    // Input and output; the callers set them before showing the window.
    QString ViewerFilePath;    // in: the file to show; out (choose mode): the chosen file, empty after "Отмена"
    QString ViewerPageText;    // in: the 1-based page; out: the page shown, empty for office documents
    QString ViewerCaptionText; // after the window title
    bool ViewerFromRow = false; // true: view mode, false: choose mode (the browser shows)
    QString ViewerLastChosen;  // the last file chosen; shown when ViewerFilePath names no file

    // The description's directory (empty: none open); the browser never goes above it.
    void setDescriptionDirectory(const QString &directory) { m_descriptionDirectory = directory; }
    // Where pages are decoded; none: pictures are not shown, and the window says so.
    void setPageSource(std::unique_ptr<ImagePageSource> source);

    int pageCount() const { return m_pagesCount; }
    int currentPage() const { return m_curPage; }
    double scale() const { return m_scale; }
    double minScale() const { return m_minScale; }
    QString shownFile() const { return m_shownFile; }
    // A page is asked for and has not come yet.
    bool isDecoding() const { return m_decoding; }
    QString browsedDirectory() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBrowser();
    QWidget *buildImageArea();
    void buildMenuOfViews(QToolButton *button);

    void prepare();
    void browse(const QString &directory);
    void selectFile(const QString &path);
    void selectFirstFile();
    bool adoptPendingFile();
    void showItem(const QString &path);
    void showFile(const QString &path);
    void clearImage();
    void openPage(int page);
    void requestPage(int page, bool whole);
    void pageArrived(const ImagePageSource::Page &page, bool whole);
    QImage turnedImage() const;
    QSize turnedPageSize() const;
    void turn(int quarters);
    void fitAndDraw();
    void zoomTo(int position, QPoint anchor);
    void updatePageLabel();
    void stepItem(int step);
    void goBack();
    void choose();
    QString rootDirectory() const;

    std::unique_ptr<ImagePageSource> m_source;
    QString m_descriptionDirectory;
    QString m_shownFile;
    int m_firstPage = 0;       // the page the next file shown opens at
    int m_pagesCount = 0;
    int m_curPage = 0;
    QImage m_received;         // the page as it came, unturned
    QSize m_pageSize;          // the page's own size, unturned
    bool m_whole = false;      // m_received is the most of the page there is to have
    bool m_decoding = false;
    bool m_wholeAsked = false; // the pending request is for the whole page
    int m_quarterTurns = 0;    // counter-clockwise
    QString m_pendingFile;     // chosen by the window, the selection until the user moves it
    bool m_keepShown = false;  // the selection moves to the file already shown
    QTimer m_refit;            // a resized window asks for the page at its new size
    double m_scale = 1.0;
    double m_minScale = 1.0;

    QSplitter *m_splitter = nullptr;
    QWidget *m_browser = nullptr;
    QComboBox *m_folder = nullptr;
    QFileSystemModel *m_files = nullptr;
    QListView *m_list = nullptr;
    QTreeView *m_table = nullptr;
    QScrollArea *m_area = nullptr;
    ImagePaintBox *m_picture = nullptr;
    QWidget *m_pageBar = nullptr;
    QLabel *m_pages = nullptr;
    QLabel *m_zoom = nullptr;
    QSlider *m_track = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_cancel = nullptr;
};
