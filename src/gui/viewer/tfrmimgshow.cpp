#include "viewer/tfrmimgshow.h"

#include "model/reportfilekinds.h"
#include "viewer/imagepaintbox.h"

#include <QComboBox>
#include <QCoreApplication>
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
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString cannotShow(const QString &reason)
{
    QString text = reason;
    if (!text.isEmpty() && text.at(0).isUpper() && (text.size() < 2 || !text.at(1).isUpper()))
        text[0] = text.at(0).toLower();
    return QStringLiteral("Изображение не удаётся показать: ") + text;
}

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
    m_refit.setSingleShot(true);
    m_refit.setInterval(200);
    connect(&m_refit, &QTimer::timeout, this, [this] {
        const double have = m_received.isNull() ? 0.0 : double(m_received.width()) / m_pageSize.width();
        if (!m_received.isNull() && !m_whole && m_scale <= m_minScale && m_minScale > have * 1.001)
            requestPage(m_curPage, false);
    });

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

// The source goes first, dropping its request unanswered.
TfrmImgShow::~TfrmImgShow() = default;

void TfrmImgShow::setPageSource(std::unique_ptr<ImagePageSource> source)
{
    m_source = std::move(source);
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
    for (QWidget *input : {static_cast<QWidget *>(m_list), m_list->viewport(), static_cast<QWidget *>(m_table), m_table->viewport()})
        input->installEventFilter(this);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_table)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (m_files->isDir(index))
                browse(m_files->filePath(index));
        });
    }
    // The file the window chose stays the selection while the model lists and sorts the folder.
    connect(m_files, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (parent == m_list->rootIndex())
            adoptPendingFile();
    });
    connect(m_files, &QFileSystemModel::layoutChanged, this, [this] { adoptPendingFile(); });
    connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString &directory) {
        if (directory == browsedDirectory() && !adoptPendingFile() && !m_list->currentIndex().isValid())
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
    connect(turnLeft, &QToolButton::clicked, this, [this] { turn(1); });
    connect(turnRight, &QToolButton::clicked, this, [this] { turn(-1); });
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

// A key or a click in the browser is the user's: the file the window chose gives way.
bool TfrmImgShow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        m_pendingFile.clear();
    return QDialog::eventFilter(watched, event);
}

void TfrmImgShow::showEvent(QShowEvent *event)
{
    prepare();
    QDialog::showEvent(event);
}

// Nothing decoded outlives the window on the screen.
void TfrmImgShow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        if (m_source)
            m_source->cancel();
        m_decoding = false;
        m_refit.stop();
        m_received = QImage();
        m_picture->clear();
    }
    QDialog::hideEvent(event);
}

void TfrmImgShow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_picture->image().isNull() && m_scale <= m_minScale) {
        fitAndDraw();
        m_refit.start();
    }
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

    // A page beyond the file shows its last page; the label says which one that is.
    bool isNumber = false;
    const int page = ViewerPageText.toInt(&isNumber);
    m_firstPage = fileExists ? std::max(0, (isNumber ? page : 1) - 1) : 0;
    browse(fileExists ? QFileInfo(file).absolutePath() : rootDirectory());
    if (fileExists)
        selectFile(QFileInfo(file).absoluteFilePath());
    else
        selectFirstFile();
    m_firstPage = 0;
    m_pageBar->setVisible(m_pagesCount > 1);
    updatePageLabel();
}

void TfrmImgShow::browse(const QString &directory)
{
    const QModelIndex root = m_files->setRootPath(directory);
    m_list->setRootIndex(root);
    m_table->setRootIndex(root);
    m_pendingFile.clear();
    m_list->setCurrentIndex({});
    clearImage();
    m_folder->clear();
    m_folder->addItem(QDir::toNativeSeparators(directory), directory);
}

// The file stays the selection until the user moves it: the model, still listing and sorting
// the folder, or the list taking the focus, may move it meanwhile.
void TfrmImgShow::selectFile(const QString &path)
{
    m_pendingFile = path;
    const QModelIndex index = m_files->index(path);
    if (!index.isValid() || index == m_list->currentIndex())
        showItem(path); // not listed yet: shown now, selected when it is
    else
        m_list->setCurrentIndex(index);
}

// The chosen file becomes the selection again, without being shown again; false while it
// is not listed.
bool TfrmImgShow::adoptPendingFile()
{
    const QModelIndex index = m_pendingFile.isEmpty() ? QModelIndex() : m_files->index(m_pendingFile);
    if (!index.isValid())
        return false;
    if (index != m_list->currentIndex()) {
        m_keepShown = true;
        m_list->setCurrentIndex(index);
        m_keepShown = false;
    }
    return true;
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
    if (m_keepShown && path == m_shownFile)
        return;
    // Only the user moves the selection away from the file the window chose.
    if (!m_pendingFile.isEmpty() && path != m_pendingFile)
        return;
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        clearImage();
        return;
    }
    m_choose->setEnabled(true);
    showFile(path);
}

void TfrmImgShow::showFile(const QString &path)
{
    m_shownFile = path;
    m_curPage = m_firstPage;
    m_pagesCount = 0;
    m_quarterTurns = 0;
    m_received = QImage();
    m_pageBar->setVisible(false);
    updatePageLabel();
    // Only the kinds of scans go to the decoder; the content must then agree with the name.
    if (ReportFileKinds::pictureKind(path) == ReportFileKinds::PictureKind::None) {
        if (m_source)
            m_source->cancel();
        m_decoding = false;
        m_pagesCount = 1;
        // Not a picture: its icon, at a size one can see, and its name.
        const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
        m_picture->setMessage(QFileInfo(path).fileName(), icon.pixmap(64, 64));
        updatePageLabel();
        return;
    }
    requestPage(m_curPage, false);
}

void TfrmImgShow::clearImage()
{
    if (m_source)
        m_source->cancel();
    m_decoding = false;
    m_received = QImage();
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
    m_quarterTurns = 0;
    // A new page starts at the fitted scale.
    m_scale = m_minScale;
    {
        const QSignalBlocker blocker(m_track);
        m_track->setValue(1);
    }
    m_zoom->setText(QStringLiteral("x1"));
    updatePageLabel();
    requestPage(page, false);
}

// The page fitted into the area or, once the user zooms in, whole.
void TfrmImgShow::requestPage(int page, bool whole)
{
    if (!m_source) {
        m_picture->setMessage(cannotShow(QStringLiteral("программа разбора изображений недоступна")));
        return;
    }
    ImagePageSource::Request request;
    request.file = m_shownFile;
    request.page = page;
    request.background = palette().color(QPalette::Button);
    if (!whole) {
        const QSize area = m_area->viewport()->size().expandedTo(QSize(1, 1));
        request.box = m_quarterTurns % 2 ? area.transposed() : area;
    }
    if (m_received.isNull())
        m_picture->setMessage(QStringLiteral("Изображение загружается…"));
    m_decoding = true;
    m_wholeAsked = whole;
    m_source->request(request, [this, whole](const ImagePageSource::Page &answer) { pageArrived(answer, whole); });
}

void TfrmImgShow::pageArrived(const ImagePageSource::Page &page, bool whole)
{
    m_decoding = false;
    if (page.image.isNull() && whole && !m_received.isNull()) {
        m_whole = true; // the page stays as large as it came, and is not asked for again
        return;
    }
    if (page.image.isNull()) {
        m_received = QImage();
        m_pagesCount = std::max(m_pagesCount, 1);
        m_picture->setMessage(cannotShow(page.message));
        m_pageBar->setVisible(m_pagesCount > 1);
        updatePageLabel();
        return;
    }
    const bool samePage = page.page == m_curPage && page.pageSize == m_pageSize && !m_received.isNull();
    m_pagesCount = page.pageCount;
    m_curPage = page.page;
    m_pageSize = page.pageSize;
    m_received = page.image;
    m_whole = whole || page.image.size() == page.pageSize;
    m_pageBar->setVisible(m_pagesCount > 1);
    updatePageLabel();
    // The whole page replaces the fitted one where the user is: same scale, same place.
    if (whole && samePage)
        m_picture->setImage(turnedImage(), m_scale, turnedPageSize());
    else
        fitAndDraw();
}

QImage TfrmImgShow::turnedImage() const
{
    if (m_quarterTurns == 0)
        return m_received;
    return m_received.transformed(QTransform().rotate(-90.0 * m_quarterTurns));
}

QSize TfrmImgShow::turnedPageSize() const
{
    return m_quarterTurns % 2 ? m_pageSize.transposed() : m_pageSize;
}

// Quarter turns of the page shown (positive: counter-clockwise), at the same scale.
void TfrmImgShow::turn(int quarters)
{
    if (m_received.isNull())
        return;
    m_quarterTurns = ((m_quarterTurns + quarters) % 4 + 4) % 4;
    m_picture->setImage(turnedImage(), m_scale, turnedPageSize());
}

void TfrmImgShow::fitAndDraw()
{
    const QSize page = turnedPageSize();
    const QSize area = m_area->viewport()->size();
    double scale = 1.0;
    if (page.width() > area.width())
        scale = double(area.width()) / page.width();
    if (page.height() * scale > area.height())
        scale = double(area.height()) / page.height();
    m_scale = m_minScale = scale;
    {
        const QSignalBlocker blocker(m_track);
        m_track->setValue(1);
    }
    m_zoom->setText(QStringLiteral("x1"));
    m_picture->setImage(turnedImage(), m_scale, page);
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
    // Closer than the pixels at hand: the whole page is asked for once.
    const double shownPerPagePixel = double(m_received.width()) / std::max(1, m_pageSize.width());
    if (!m_whole && scale > shownPerPagePixel * 1.001 && !(m_decoding && m_wholeAsked))
        requestPage(m_curPage, true);
}

void TfrmImgShow::updatePageLabel()
{
    m_pages->setText(QStringLiteral("Страница %1 из %2").arg(m_curPage + 1).arg(m_pagesCount));
}

void TfrmImgShow::stepItem(int step)
{
    m_pendingFile.clear();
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
    adoptPendingFile();
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || m_files->isDir(current))
        return;
    ViewerFilePath = m_files->filePath(current);
    ViewerLastChosen = ViewerFilePath;
    ViewerPageText = ReportFileKinds::isOfficeDocument(ViewerFilePath) ? QString() : QString::number(m_curPage + 1);
    accept();
}
