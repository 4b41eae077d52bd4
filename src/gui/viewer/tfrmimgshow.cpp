#include "viewer/tfrmimgshow.h"

#include "model/reportfilekinds.h"
#include "viewer/imagepaintbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

QToolButton *toolButton(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

}

TfrmImgShow::TfrmImgShow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmImgShow"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р"));
    resize(857, 631);
    m_loader.setBackground(palette().color(QPalette::Button));

    m_splitter = new QSplitter(this);
    m_splitter->setObjectName(QStringLiteral("sSplitter"));
    m_splitter->addWidget(buildBrowser());
    m_splitter->addWidget(buildImageArea());
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({297, 560});

    m_choose = new QPushButton(QStringLiteral("Выбрать"), this);
    m_choose->setObjectName(QStringLiteral("btnChoose"));
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_choose, &QPushButton::clicked, this, &TfrmImgShow::choose);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        ViewerFilePath.clear();
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(buttons);
}

QWidget *TfrmImgShow::buildBrowser()
{
    m_browser = new QWidget(this);
    m_browser->setObjectName(QStringLiteral("spnlBrowser"));
    m_folder = new QComboBox(m_browser);
    m_folder->setObjectName(QStringLiteral("scbxFolder"));
    connect(m_folder, &QComboBox::activated, this, [this](int index) { browse(m_folder->itemData(index).toString()); });
    auto *back = toolButton(QStringLiteral("tbtnBack"), QStringLiteral("↑"), QStringLiteral("На уровень вверх"), m_browser);
    connect(back, &QToolButton::clicked, this, &TfrmImgShow::goBack);
    auto *views = toolButton(QStringLiteral("tbtnViewStyle"), QStringLiteral("Вид"), QStringLiteral("Вид списка"), m_browser);
    buildMenuOfViews(views);

    m_files = new QFileSystemModel(this);
    m_files->setReadOnly(true); // renaming is refused
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_list = new QListView(m_browser);
    m_list->setObjectName(QStringLiteral("sShellListView"));
    m_list->setModel(m_files);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showItem(m_files->filePath(current)); });
    // "Таблица": the same files and selection as a table with size, kind and date.
    m_table = new QTreeView(m_browser);
    m_table->setObjectName(QStringLiteral("sShellTableView"));
    m_table->setModel(m_files);
    m_table->setSelectionModel(m_list->selectionModel());
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->hide();
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_table)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (m_files->isDir(index))
                browse(m_files->filePath(index));
        });
    }
    connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString &directory) {
        if (directory == browsedDirectory() && !m_list->currentIndex().isValid())
            selectFirstFile();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_folder, 1);
    top->addWidget(back);
    top->addWidget(views);
    auto *layout = new QVBoxLayout(m_browser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_table, 1);
    return m_browser;
}

void TfrmImgShow::buildMenuOfViews(QToolButton *button)
{
    auto *menu = new QMenu(button);
    const auto addView = [this, menu](const QString &caption, QListView::ViewMode mode, int iconSize) {
        connect(menu->addAction(caption), &QAction::triggered, this, [this, mode, iconSize] {
            m_list->setViewMode(mode);
            m_list->setIconSize(QSize(iconSize, iconSize));
            m_list->setFlow(mode == QListView::IconMode ? QListView::LeftToRight : QListView::TopToBottom);
            m_list->setWrapping(mode == QListView::IconMode);
            m_table->hide();
            m_list->show();
        });
    };
    addView(QStringLiteral("Крупные значки"), QListView::IconMode, 48);
    addView(QStringLiteral("Мелкие значки"), QListView::IconMode, 16);
    addView(QStringLiteral("Список"), QListView::ListMode, 16);
    connect(menu->addAction(QStringLiteral("Таблица")), &QAction::triggered, this, [this] {
        m_list->hide();
        m_table->show();
    });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
}

QWidget *TfrmImgShow::buildImageArea()
{
    auto *panel = new QWidget(this);
    m_area = new QScrollArea(panel);
    m_area->setObjectName(QStringLiteral("sbxImage"));
    m_area->setAlignment(Qt::AlignCenter); // a picture smaller than the area stays in its middle
    m_area->setBackgroundRole(QPalette::Button);
    m_picture = new ImagePaintBox;
    m_area->setWidget(m_picture);
    connect(m_picture, &ImagePaintBox::wheelTurned, this, [this](int notches, QPoint at) {
        zoomTo(m_track->value() + notches, at);
    });
    connect(m_picture, &ImagePaintBox::dragged, this, [this](QPoint delta) {
        for (auto [bar, step] : {std::pair{m_area->horizontalScrollBar(), delta.x()}, std::pair{m_area->verticalScrollBar(), delta.y()}}) {
            if (bar->value() - step >= 0)
                bar->setValue(bar->value() - step);
        }
    });

    m_pageBar = new QWidget(panel);
    m_pageBar->setObjectName(QStringLiteral("stlbFilePage"));
    auto *previousPage = toolButton(QStringLiteral("tbtnPrevPage"), QStringLiteral("◀"), QStringLiteral("Предыдущая страница"), m_pageBar);
    auto *nextPage = toolButton(QStringLiteral("tbtnNextPage"), QStringLiteral("▶"), QStringLiteral("Следующая страница"), m_pageBar);
    m_pages = new QLabel(m_pageBar);
    m_pages->setObjectName(QStringLiteral("spnlPages"));
    connect(previousPage, &QToolButton::clicked, this, [this] {
        if (m_curPage > 0)
            openPage(m_curPage - 1);
    });
    connect(nextPage, &QToolButton::clicked, this, [this] {
        if (m_curPage < m_pagesCount - 1)
            openPage(m_curPage + 1);
    });
    auto *pageLayout = new QHBoxLayout(m_pageBar);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addStretch(1);
    pageLayout->addWidget(previousPage);
    pageLayout->addWidget(m_pages);
    pageLayout->addWidget(nextPage);
    pageLayout->addStretch(1);

    auto *mainBar = new QWidget(panel);
    mainBar->setObjectName(QStringLiteral("sToolBar"));
    auto *turnLeft = toolButton(QStringLiteral("tbtnUndo"), QStringLiteral("⟲"), QStringLiteral("Повернуть влево"), mainBar);
    auto *previous = toolButton(QStringLiteral("tbtnPrevious"), QStringLiteral("⇐"), QStringLiteral("Предыдущий файл"), mainBar);
    m_zoom = new QLabel(QStringLiteral("x1"), mainBar);
    m_zoom->setObjectName(QStringLiteral("slblZoom"));
    m_track = new QSlider(Qt::Horizontal, mainBar);
    m_track->setObjectName(QStringLiteral("sTrackBar"));
    m_track->setRange(1, 20);
    m_track->setFixedWidth(160);
    auto *next = toolButton(QStringLiteral("tbtnNext"), QStringLiteral("⇒"), QStringLiteral("Следующий файл"), mainBar);
    auto *turnRight = toolButton(QStringLiteral("tbtnRedo"), QStringLiteral("⟳"), QStringLiteral("Повернуть вправо"), mainBar);
    connect(turnLeft, &QToolButton::clicked, this, [this] {
        m_loader.rotate(90);
        m_picture->setImage(m_loader.image(), m_scale);
    });
    connect(turnRight, &QToolButton::clicked, this, [this] {
        m_loader.rotate(-90);
        m_picture->setImage(m_loader.image(), m_scale);
    });
    connect(previous, &QToolButton::clicked, this, [this] { stepItem(-1); });
    connect(next, &QToolButton::clicked, this, [this] { stepItem(1); });
    connect(m_track, &QSlider::valueChanged, this, [this](int position) {
        zoomTo(position, m_area->viewport()->rect().center() - m_picture->pos());
    });
    auto *mainLayout = new QHBoxLayout(mainBar);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addStretch(1);
    for (QWidget *widget : {static_cast<QWidget *>(turnLeft), static_cast<QWidget *>(previous),
                            static_cast<QWidget *>(m_zoom), static_cast<QWidget *>(m_track),
                            static_cast<QWidget *>(next), static_cast<QWidget *>(turnRight)})
        mainLayout->addWidget(widget);
    mainLayout->addStretch(1);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_pageBar);
    layout->addWidget(mainBar);
    return panel;
}

QString TfrmImgShow::rootDirectory() const
{
    if (!m_descriptionDirectory.isEmpty() && QFileInfo(m_descriptionDirectory).isDir())
        return QDir::cleanPath(m_descriptionDirectory);
    return QCoreApplication::applicationDirPath();
}

QString TfrmImgShow::browsedDirectory() const
{
    return m_files->filePath(m_list->rootIndex());
}

void TfrmImgShow::showEvent(QShowEvent *event)
{
    prepare();
    QDialog::showEvent(event);
}

void TfrmImgShow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_picture->image().isNull() && m_scale <= m_minScale)
        fitAndDraw();
}

void TfrmImgShow::prepare()
{
    setWindowTitle(ViewerCaptionText.isEmpty() ? QStringLiteral("Р Е Д А К Т О Р")
                                               : QStringLiteral("Р Е Д А К Т О Р - ") + ViewerCaptionText);
    QString file = ViewerFilePath;
    if (!QFileInfo(file).isFile() && QFileInfo(ViewerLastChosen).isFile())
        file = ViewerLastChosen;
    const bool fileExists = QFileInfo(file).isFile();

    m_browser->setVisible(!ViewerFromRow);
    m_choose->setVisible(!ViewerFromRow);
    m_cancel->setText(ViewerFromRow ? QStringLiteral("Закрыть") : QStringLiteral("Отмена"));

    browse(fileExists ? QFileInfo(file).absolutePath() : rootDirectory());
    if (fileExists)
        selectFile(QFileInfo(file).absoluteFilePath());
    else
        selectFirstFile();

    if (fileExists && m_pagesCount >= 2) {
        bool isNumber = false;
        const int page = ViewerPageText.toInt(&isNumber);
        // A page beyond the file shows its last page; the label says which one that is.
        const int wanted = qBound(0, (isNumber ? page : 1) - 1, m_pagesCount - 1);
        if (wanted != m_curPage)
            openPage(wanted);
    }
    m_pageBar->setVisible(m_pagesCount > 1);
    updatePageLabel();
}

void TfrmImgShow::browse(const QString &directory)
{
    const QModelIndex root = m_files->setRootPath(directory);
    m_list->setRootIndex(root);
    m_table->setRootIndex(root);
    m_list->setCurrentIndex({});
    clearImage();
    m_folder->clear();
    m_folder->addItem(QDir::toNativeSeparators(directory), directory);
}

void TfrmImgShow::selectFile(const QString &path)
{
    const QModelIndex index = m_files->index(path);
    if (index == m_list->currentIndex())
        showItem(path);
    else
        m_list->setCurrentIndex(index);
}

// The first file of the folder in list order; a folder of folders selects nothing.
void TfrmImgShow::selectFirstFile()
{
    const QModelIndex root = m_list->rootIndex();
    for (int row = 0; row < m_files->rowCount(root); ++row) {
        const QModelIndex index = m_files->index(row, 0, root);
        if (!m_files->isDir(index)) {
            m_list->setCurrentIndex(index);
            return;
        }
    }
}

void TfrmImgShow::showItem(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        clearImage();
        return;
    }
    m_choose->setEnabled(true);
    showFile(path);
}

void TfrmImgShow::showFile(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_shownFile = path;
    m_curPage = 0;
    // FreeImage knows the kind from the content or, failing that, from the name.
    if (m_loader.open(path)) {
        m_pagesCount = m_loader.pageCount();
        if (m_loader.showPage(0))
            fitAndDraw();
        else
            m_picture->setMessage(m_loader.message());
    } else {
        m_pagesCount = 1;
        // Not an image: its icon, at a size one can see, and what it is.
        const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
        m_picture->setMessage(m_loader.unknownFormat() ? QFileInfo(path).fileName() : m_loader.message(), icon.pixmap(64, 64));
    }
    m_pageBar->setVisible(m_pagesCount > 1);
    updatePageLabel();
    QApplication::restoreOverrideCursor();
}

void TfrmImgShow::clearImage()
{
    m_loader.close();
    m_shownFile.clear();
    m_pagesCount = 0;
    m_curPage = 0;
    m_picture->clear();
    m_choose->setEnabled(false);
    updatePageLabel();
}

void TfrmImgShow::openPage(int page)
{
    if (page < 0 || page >= m_pagesCount)
        return;
    m_curPage = page;
    m_picture->clear(); // the loader may then write the new page into the old one's memory
    if (m_loader.showPage(page)) {
        // A new page starts at the fitted scale.
        m_scale = m_minScale;
        fitAndDraw();
    } else {
        m_picture->setMessage(m_loader.message());
    }
    updatePageLabel();
}

void TfrmImgShow::fitAndDraw()
{
    const QImage image = m_loader.image();
    const QSize area = m_area->viewport()->size();
    double scale = 1.0;
    if (image.width() > area.width())
        scale = double(area.width()) / image.width();
    if (image.height() * scale > area.height())
        scale = double(area.height()) / image.height();
    m_scale = m_minScale = scale;
    {
        const QSignalBlocker blocker(m_track);
        m_track->setValue(1);
    }
    m_zoom->setText(QStringLiteral("x1"));
    m_picture->setImage(image, m_scale);
}

// The point under the mouse stays where it is while the scale changes.
void TfrmImgShow::zoomTo(int position, QPoint anchor)
{
    if (m_picture->image().isNull())
        return;
    position = qBound(1, position, 20);
    const double scale = (position - 1) + m_minScale;
    const double ratio = scale / m_scale;
    QScrollBar *horizontal = m_area->horizontalScrollBar();
    QScrollBar *vertical = m_area->verticalScrollBar();
    m_scale = scale;
    m_picture->setScale(scale);
    horizontal->setValue(int(std::lround(horizontal->value() + anchor.x() * ratio - anchor.x())));
    vertical->setValue(int(std::lround(vertical->value() + anchor.y() * ratio - anchor.y())));
    {
        const QSignalBlocker blocker(m_track);
        m_track->setValue(position);
    }
    m_zoom->setText(QStringLiteral("x%1").arg(position));
    m_picture->setCursor(m_scale <= m_minScale ? Qt::ArrowCursor : Qt::OpenHandCursor);
}

void TfrmImgShow::updatePageLabel()
{
    m_pages->setText(QStringLiteral("Страница %1 из %2").arg(m_curPage + 1).arg(m_pagesCount));
}

void TfrmImgShow::stepItem(int step)
{
    const QModelIndex current = m_list->currentIndex();
    const int row = (current.isValid() ? current.row() : -1) + step;
    const QModelIndex target = m_files->index(row, 0, m_list->rootIndex());
    if (target.isValid())
        m_list->setCurrentIndex(target);
}

// Up one folder, never above the report's directory.
void TfrmImgShow::goBack()
{
    const QString current = QDir::cleanPath(browsedDirectory());
    if (current == rootDirectory())
        return;
    QDir up(current);
    if (!up.cdUp())
        return;
    browse(up.absolutePath());
}

void TfrmImgShow::choose()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || m_files->isDir(current))
        return;
    ViewerFilePath = m_files->filePath(current);
    ViewerLastChosen = ViewerFilePath;
    ViewerPageText = ReportFileKinds::isOfficeDocument(ViewerFilePath) ? QString() : QString::number(m_curPage + 1);
    accept();
}
