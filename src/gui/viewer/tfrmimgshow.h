#pragma once

#include "viewer/freeimageloader.h"

#include <QDialog>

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
class TfrmImgShow : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImgShow(QWidget *parent = nullptr);

    // Input and output; the callers set them before showing the window.
    QString ViewerFilePath;    // in: the file to show; out (choose mode): the chosen file, empty after "Отмена"
    QString ViewerPageText;    // in: the 1-based page; out: the page shown, empty for office documents
    QString ViewerCaptionText; // after the window title
    bool ViewerFromRow = false; // true: view mode, false: choose mode (the browser shows)
    QString ViewerLastChosen;  // the last file chosen; shown when ViewerFilePath names no file

    // The description's directory (empty: none open); the browser never goes above it.
    void setDescriptionDirectory(const QString &directory) { m_descriptionDirectory = directory; }

    int pageCount() const { return m_pagesCount; }
    int currentPage() const { return m_curPage; }
    double scale() const { return m_scale; }
    double minScale() const { return m_minScale; }
    QString shownFile() const { return m_shownFile; }
    QString browsedDirectory() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBrowser();
    QWidget *buildImageArea();
    void buildMenuOfViews(QToolButton *button);

    void prepare();
    void browse(const QString &directory);
    void selectFile(const QString &path);
    void selectFirstFile();
    void showItem(const QString &path);
    void showFile(const QString &path);
    void clearImage();
    void openPage(int page);
    void fitAndDraw();
    void zoomTo(int position, QPoint anchor);
    void updatePageLabel();
    void stepItem(int step);
    void goBack();
    void choose();
    QString rootDirectory() const;

    FreeImageLoader m_loader;
    QString m_descriptionDirectory;
    QString m_shownFile;
    QString m_rememberedName;
    int m_pagesCount = 0;
    int m_curPage = 0;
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
