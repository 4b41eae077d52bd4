/*
 * The editor's main window builds its whole widget tree in the constructor: a vertical splitter
 * with the scrollable header of field editors over a tab widget holding two field tabs and three
 * list pages. The services arrive afterwards through setServices, which wires the capture
 * controller, the office layer, list filling, the link check and the recovery timer; the service
 * accessors assert that they were handed over. The first activation, or a queued call from
 * showEvent when no activation comes, clears the modified mark and asks each page for its content;
 * on the run's first pass it also restores the saved layout, offers recovery and opens the
 * command-line file. Closing asks about unsaved changes, may only leave find mode, and then saves
 * the layout. Findings of the error statement and of the link check lead back into the window
 * through showPlace and goToListRow.
 */
#include "app/tfrmmain.h"

#include "app/contentsfillcommand.h"
#include "app/descriptiondroptarget.h"
#include "app/linkhealthcommand.h"
#include "dialogs/tfrmlinkhealth.h"
#include "model/reportpath.h"
#include "app/linkedrowopener.h"
#include "app/mainstatusbar.h"
#include "app/maintoolbar.h"
#include "app/partygroups.h"
#include "app/recentfilesmenu.h"
#include "app/windowlayout.h"
#include "app/storageunitsgroup.h"
#include "app/tfrmerror.h"
#include "app/tfrmerrorlist.h"
#include "app/tfrmhelp.h"
#include "app/wheelstepscrolling.h"
#include "app/windowshortcutguard.h"
#include "contentview/tvcontent.h"
#include "contentview/tvcontentbox.h"
#include "content/capturecontroller.h"
#include "content/sectionundo.h"
#include "content/tvsection.h"
#include "dialogs/tfrmfind.h"
#include "dialogs/tfrmprintpdfv.h"
#include "office/clickcapture.h"
#include "office/positionreader.h"
#include "viewer/tfrmimgshow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The whole window's minimum of 852 x 600 less the frame around the client area.
constexpr int MinimumClientWidth = 844;
constexpr int MinimumClientHeight = 569;
// Used while the header is folded, so the window can shrink by the header's height.
constexpr int FoldedMinimumClientHeight = 319;
// The same step is handed to the wheel scrolling of both field tabs.
constexpr int WheelStep = 16;
// In milliseconds, as setToolTipDuration takes it: one minute.
constexpr int HintDuration = 60000;

// The area is resizable and frameless, so the content follows the area's width and scrolls only
// where it does not fit.
QScrollArea *scrollBox(const QString &name, QWidget *content)
{
    auto *box = new QScrollArea;
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    return box;
}

// Wraps content in a page without margins, so that it fills its whole tab.
QWidget *sheet(const QString &name, QWidget *content)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

}

TfrmMain::TfrmMain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_session(std::make_unique<DescriptionSession>())
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(startCaption());

    // Until the first activation has shown it, the window's description counts as changed.
    m_session->markModified();

    createWindows();
    m_toolbar = std::make_unique<MainToolbar>(*this);
    m_recent = std::make_unique<RecentFilesMenu>(*m_toolbar->recent(), [this](const QString &path, bool acceptance) {
        openRecent(path, acceptance);
    });
    m_status = new MainStatusBar(this);
    setStatusBar(m_status);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splMain"));
    m_splitter->setChildrenCollapsible(false);
    // The field editors must exist before the storage group, the header and the two field tabs are
    // taken from them below.
    m_fields = new FieldEditors(*m_session, this);
    m_fields->build(PartyGroups::createBoxes());
    m_storage = m_fields->storage();
    connect(m_fields, &FieldEditors::reportTitleClicked, this, &TfrmMain::lblRepTitleClick);
    m_header = scrollBox(QStringLiteral("scbMain"), m_fields->header());
    // Caps the header; the first splitter size below is bounded by this value.
    m_header->setMaximumHeight(244);
    m_tabs = new QTabWidget(m_splitter);
    m_tabs->setObjectName(QStringLiteral("spcMain"));
    m_splitter->addWidget(m_header);
    m_splitter->addWidget(m_tabs);
    // Only the tabs grow or shrink when the window is resized; the header keeps its size.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    m_techBox = scrollBox(QStringLiteral("sbxTech"), m_fields->techTab());
    m_metaBox = scrollBox(QStringLiteral("sbxMeta"), m_fields->metaTab());
    m_tabs->addTab(sheet(QStringLiteral("tshTech"), m_techBox), QStringLiteral("Технологические сведения"));
    m_tabs->addTab(sheet(QStringLiteral("tshMeta"), m_metaBox), QStringLiteral("Метаданные"));
    // The pages come after the two field tabs, so they sit at tabs 2 to 4, matching MainTab,
    // IllTab and TablTab, which activePage relies on.
    createPages();
    connect(m_tabs, &QTabWidget::currentChanged, this, &TfrmMain::onTabChanged);
    new WheelStepScrolling(m_techBox, WheelStep);
    new WheelStepScrolling(m_metaBox, WheelStep);
    // A description dropped on the window opens for editing.
    connect(new DescriptionDropTarget(this), &DescriptionDropTarget::dropped, this,
            [this](const QString &path) { openRecent(path, false); });

    new WindowShortcutGuard(this);
    m_parties = new PartyGroups(*m_session, this);
    // The prompt is fetched through a lambda at the time of use because the services are empty
    // until setServices; missingValuePrompt asserts on that.
    m_parties->connectBoxes(m_fields->places(), [this]() -> MissingValuePrompt & { return missingValuePrompt(); });
    m_fields->refresh();
    m_fields->applyDesignAccess();
    m_parties->applyAccess();

    // The splitter shrinks its sizes to fit: with a header hint of 300 the header gets 244 and the
    // tabs get what is left.
    resize(844, 684);
    setMinimumSize(MinimumClientWidth, MinimumClientHeight);
    // The header takes what its fields need, up to its maximum; the tabs take the rest.
    m_splitter->setSizes({qMin(m_header->widget()->sizeHint().height(), m_header->maximumHeight()), 684});
    // Centres the window on the primary screen; with no screen it stays where Qt placed it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The first argument opens at first activation; "b" after it turns validation off for the run.
    const QString first = arguments.value(0);
    // Only an existing file counts; a missing path or a directory leaves the window empty. For
    // arguments "a.xml b", validation is off for the run.
    if (!first.isEmpty() && QFileInfo(first).isFile()) {
        m_openFromCommandLine = true;
        m_commandLineFile = QFileInfo(first).absoluteFilePath();
        m_skipValidation = arguments.value(1) == QLatin1String("b");
    }
    // Hints stay long enough to read a long inventory number or file path in full.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setToolTipDuration(HintDuration);
}

TfrmMain::~TfrmMain()
{
    // The pages refer to the capture controller and show the session's lists; they go first.
    for (SectionPage *page : m_pages) {
        if (page)
            page->setCaptureController(nullptr);
    }
    // Members are destroyed before the QMainWindow base deletes its children, so without this the
    // pages and editors would outlive m_session.
    delete takeCentralWidget();
}

void TfrmMain::createWindows()
{
    // The find window is owned through unique_ptr; the other windows are Qt children of this
    // window.
    m_frmFind = std::make_unique<TfrmFind>(this);
    // Closing the find window by hand clears find mode, so closeEvent does not try to leave it
    // again.
    connect(m_frmFind.get(), &TfrmFind::closedByUser, this, [this] { m_findMode = false; });
    m_frmError = new TfrmError(this);
    m_frmErrorList = new TfrmErrorList(this);
    connect(m_frmErrorList, &TfrmErrorList::findingActivated, this, &TfrmMain::goToFinding);
    m_frmHelp = new TfrmHelp(this);
    m_frmImgShow = new TfrmImgShow(this);
    m_rowOpener = std::make_unique<LinkedRowOpener>(*m_frmImgShow, this);
    // Started only by setServices, and only when a recovery directory is given.
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer")); // tests wait for its ticks
    connect(m_recoveryTimer, &QTimer::timeout, this, &TfrmMain::keepRecoveryCopy);
}

void TfrmMain::createPages()
{
    // The four arrays run in parallel by index and share the same order: main list, illustrations,
    // tables.
    const SectionPage::ListKind kinds[] = {SectionPage::ListKind::Main, SectionPage::ListKind::Illustrations,
                                           SectionPage::ListKind::Tables};
    const QString sheets[] = {QStringLiteral("tshMain"), QStringLiteral("tshIll"), QStringLiteral("tshTabl")};
    const QString captions[] = {QStringLiteral("Сводное содержание"), QStringLiteral("Список иллюстраций"),
                                QStringLiteral("Список таблиц")};
    const DescriptionSession::List lists[] = {DescriptionSession::List::Main, DescriptionSession::List::Illustrations,
                                              DescriptionSession::List::Tables};
    for (int i = 0; i < 3; ++i) {
        auto *page = new SectionPage(kinds[i], m_session->list(lists[i]));
        page->setObjectName(sheets[i]);
        // Every change on a page marks the description as modified.
        page->setChangedCallback([this] { m_session->markModified(); });
        page->setFileKnown([this] { return !m_session->filePath().isEmpty(); });
        page->setUndoRecord(&m_session->undo());
        // The clicked row's file is opened relative to the description's directory.
        connect(page->Content(), &TVContent::linkClicked, this, [this, page](int row) {
            m_rowOpener->open(page->Section()->FSects().at(row), descriptionDirectory());
        });
        connect(page, &SectionPage::fillFromDocumentRequested, this, [this, page] {
            // Before setServices there is no fill command, and the request is ignored.
            if (m_contentsFill)
                m_contentsFill->run(*page, m_session->filePath(), m_session->undo());
        });
        connect(page, &SectionPage::refreshFromDocumentsRequested, this, [this, page] {
            if (m_contentsFill)
                m_contentsFill->refresh(*page, m_session->filePath(), m_session->undo());
        });
        connect(page->Content(), &TVContent::chooseFileRequested, this,
                [this, page] { m_rowOpener->chooseFile(*page->Section(), descriptionDirectory()); });
        m_tabs->addTab(page, captions[i]);
        m_pages[i] = page;
    }
}

// Five services are required; desktop and office fall back to the unavailable members, and the
// others may stay null.
void TfrmMain::setServices(const Services &services)
{
    Q_ASSERT(services.messages && services.fileDialogs && services.questions && services.missingValuePrompt
             && services.mouseHook);
    m_services = services;
    m_fields->setMessages(services.messages);
    // Must come before setOfficeLayer: that call hands the office watch to m_capture only if it
    // already exists.
    setCaptureHook(*services.mouseHook);
    setOfficeLayer(services.desktop ? *services.desktop : m_noDesktop, services.office ? *services.office : m_noOffice);
    m_recent->setSettings(services.settings);
    m_contentsFill = std::make_unique<ContentsFillCommand>(this, *services.fileDialogs, *services.messages, services.layout);
    connect(m_contentsFill.get(), &ContentsFillCommand::goToRow, this, &TfrmMain::goToListRow);
    m_linkHealth = std::make_unique<LinkHealthCommand>(
        this, *services.messages, LinkHealth::Readers{services.layout, services.workbooks, services.pageCounter, services.imagePageCounter});
    // Its findings name rows and files of the description they were made for.
    connect(m_session.get(), &DescriptionSession::replaced, this, [this] {
        // Replacing the description closes the link check's findings, since their rows and files
        // belonged to the old one.
        if (m_linkHealth->findingsWindow())
            m_linkHealth->findingsWindow()->close();
    });
    connect(m_linkHealth.get(), &LinkHealthCommand::goToRow, this,
            [this](ContentsEntry::List list, int row) { goToListRow(m_pages[int(list)], row); });
    connect(m_linkHealth.get(), &LinkHealthCommand::openFile, this, [this](const QString &path) {
        TSectType file;
        // The absolute path is made relative to the description's directory, as a row stores it,
        // and is opened the way a row would be.
        file.vFilePath = ReportPath::relative(descriptionDirectory(), path);
        m_rowOpener->open(file, descriptionDirectory());
    });
    // An empty function leaves the viewer without a page source.
    if (services.imagePageSource)
        m_frmImgShow->setPageSource(services.imagePageSource());
    // Without a directory no copies are kept and the timer never runs.
    if (!services.recoveryDirectory.isEmpty()) {
        m_recovery = std::make_unique<RecoveryStore>(services.recoveryDirectory);
        m_recoveryTimer->start(services.recoveryIntervalMs);
    }
}

void TfrmMain::rememberRecent()
{
    // An unsaved new description has no path and is not added.
    if (!m_session->filePath().isEmpty())
        m_recent->add(m_session->filePath(), m_session->isAcceptance());
}

QStringList TfrmMain::recentFiles() const
{
    return m_recent->paths();
}

void TfrmMain::openRecent(const QString &path, bool acceptance)
{
    // A vanished file is dropped from the list with a warning, and nothing else changes.
    if (!QFileInfo(path).isFile()) {
        messages().showWarning(QStringLiteral("Последние файлы"),
                               QStringLiteral("Файл \"%1\" не найден: он перемещен или удален. Он убран из списка последних файлов.")
                                   .arg(QDir::toNativeSeparators(path)));
        m_recent->remove(path);
        return;
    }
    // Opened as from the command line: the save question first, no file dialog.
    m_commandLineFile = path;
    m_openFromCommandLine = true;
    if (acceptance)
        mnuOpenPrClick();
    else
        mnuOpenClick();
    // Reset so that the flag holds only for this call.
    m_openFromCommandLine = false;
}

void TfrmMain::setOfficeLayer(DesktopServices &desktop, OfficeSuite &office)
{
    // The reader, the opener and the click capture are all built over the given desktop and
    // office.
    m_positionReader = std::make_unique<PositionReader>(desktop, office);
    m_rowOpener->setServices(desktop, office, messages());
    m_clickCapture = std::make_unique<ClickCapture>(*m_positionReader, messages(), m_session->undo());
    m_clickCapture->setActiveList([this]() -> TVSection * {
        SectionPage *page = activePage();
        // Null on the two field tabs, where there is no list to capture into.
        return page ? page->Section() : nullptr;
    });
    m_clickCapture->setDescriptionDirectory([this] { return descriptionDirectory(); });
    // Without a capture controller the modes are empty.
    m_clickCapture->setModes([this] { return m_capture ? m_capture->modes() : CaptureModes{}; });
    // The office reports the selections of its documents to the capture itself.
    if (m_capture)
        m_capture->setOfficeWatch(&office, m_clickCapture.get());
}

void TfrmMain::setCaptureHook(MouseHook &hook)
{
    auto capture = std::make_unique<CaptureController>(hook, this, messages());
    // Null on the field tabs, as activePage returns.
    capture->setActiveButtons([this]() -> CaptureButtons * { return activePage(); });
    capture->setAllButtons({m_pages[0], m_pages[1], m_pages[2]});
    // Moving the unique_ptr afterwards keeps the object in place, so the pointers the pages hold
    // stay valid.
    for (SectionPage *page : m_pages)
        page->setCaptureController(capture.get());
    m_capture = std::move(capture);
}

// The executable or the test hands every service over before the window is used.
UserMessages &TfrmMain::messages() const
{
    Q_ASSERT(m_services.messages);
    return *m_services.messages;
}

FileDialogs &TfrmMain::fileDialogs() const
{
    Q_ASSERT(m_services.fileDialogs);
    return *m_services.fileDialogs;
}

UserQuestions &TfrmMain::questions() const
{
    Q_ASSERT(m_services.questions);
    return *m_services.questions;
}

MissingValuePrompt &TfrmMain::missingValuePrompt() const
{
    Q_ASSERT(m_services.missingValuePrompt);
    return *m_services.missingValuePrompt;
}

bool TfrmMain::FHookMode() const
{
    // False before setServices has created the capture controller.
    return m_capture && m_capture->FHookMode();
}

SectionPage *TfrmMain::activePage() const
{
    // Tab 3 (IllTab) gives 1, which is m_pages[1]; tabs 0 and 1 give a negative index and null.
    const int index = m_tabs->currentIndex() - MainTab;
    return index >= 0 && index < 3 ? m_pages[index] : nullptr;
}

bool TfrmMain::event(QEvent *event)
{
    // Every activation calls it; after the first, FormActivate returns at once.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager (a bare X server, Xvfb) the window may never be activated.
    if (m_firstActivation)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfrmMain::FormActivate()
{
    if (!m_firstActivation)
        return;
    // Clears the mark set in the constructor.
    m_session->setModified(false);
    // The remembered layout belongs to the program's start; a later open or new
    // description keeps the tab, the header and "Поверх" as the user left them.
    const bool programStart = !m_started;
    if (programStart)
        restoreLayout();
    // Each page is sent its list prefix followed by "_SECTION_CLICK".
    for (SectionPage *page : m_pages)
        page->OnContentRequest(page->Section()->GetListPrefix() + QStringLiteral("_SECTION_CLICK"));
    m_rememberedTab = m_tabs->currentIndex();
    m_firstActivation = false;
    m_started = true;
    // Later passes skip recovery and the command-line open, which belong to the start only.
    if (!programStart)
        return;
    // After the activation has been handled, so that message boxes have a window to sit on.
    QTimer::singleShot(0, this, [this] {
        offerRecovery();
        if (m_openFromCommandLine)
            mnuOpenClick();
    });
}

void TfrmMain::SetCaption()
{
    const QString file = m_session->filePath();
    // An empty path gives the bare title and the panel "XML:"; for ".../a.xml" the title shows the
    // full path and the panel "XML: a.xml".
    setWindowTitle(file.isEmpty() ? QStringLiteral("Р Е Д А К Т О Р") : QStringLiteral("Р Е Д А К Т О Р - ") + file);
    // The panel names the file the window has open, like the caption.
    m_status->setPanel(MainStatusBar::Description, file.isEmpty() ? QStringLiteral("XML:") : QStringLiteral("XML: ") + QFileInfo(file).fileName());
}

void TfrmMain::onTabChanged(int index)
{
    // Capture is tied to the active page's list, so a tab change stops it.
    if (m_capture && m_capture->FHookMode())
        m_capture->StopOnPageChange();
    m_rememberedTab = index;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Read before NoTopMost so that the saved layout keeps "Поверх"; on-top stays dropped even
    // when the close is refused.
    const bool onTop = m_toolbar->topMost()->isChecked();
    NoTopMost();
    if (!maySetDescriptionAside()) {
        event->ignore();
        return;
    }
    // In find mode a close only leaves find mode; the window stays open.
    if (m_findMode) {
        m_frmFind->LeaveFindMode(m_findMode);
        event->ignore();
        return;
    }
    if (m_capture && m_capture->FHookMode())
        m_capture->StopOnClose();
    m_frmErrorList->close();
    saveLayout(onTop);
    discardRecoveryCopy();
    event->accept();
}

void TfrmMain::saveLayout(bool onTop)
{
    if (!m_services.settings)
        return;
    WindowLayout layout;
    layout.maximised = isMaximized();
    // When maximised the normal geometry is saved, so the restored window can still be unmaximised
    // to it.
    layout.geometry = layout.maximised ? normalGeometry() : geometry();
    layout.headerFolded = !m_header->isVisible();
    layout.tab = m_tabs->currentIndex();
    layout.onTop = onTop;
    layout.save(*m_services.settings);
}

// The window comes back as it was left; a place no screen shows any more is not used.
void TfrmMain::restoreLayout()
{
    if (!m_services.settings)
        return;
    const std::optional<WindowLayout> layout = WindowLayout::load(*m_services.settings);
    if (!layout)
        return;
    // Folding goes through the toolbar command, so the minimum height and the button follow.
    if (layout->headerFolded && m_header->isVisible())
        tbtHideObClick();
    // A saved tab of 7 with 5 tabs becomes 4.
    m_tabs->setCurrentIndex(qBound(0, layout->tab, m_tabs->count() - 1));
    if (WindowLayout::onSomeScreen(layout->geometry))
        setGeometry(layout->geometry);
    // After setGeometry, so the saved place becomes the normal geometry behind the maximised
    // window.
    if (layout->maximised)
        showMaximized();
    // Called only when unchecked, because tbtTopMostClick toggles.
    if (layout->onTop && !m_toolbar->topMost()->isChecked())
        tbtTopMostClick();
}

void TfrmMain::tbtTopMostClick()
{
    const bool onTop = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    m_toolbar->topMost()->setChecked(onTop);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing window flags hides the window in Qt, so it is shown again.
    show();
}

void TfrmMain::NoTopMost()
{
    m_toolbar->topMost()->setChecked(false);
    // The button is always cleared; the flag is changed, with its hide and show, only when it is
    // set.
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
}

void TfrmMain::tbtHideObClick()
{
    if (m_header->isVisible()) {
        // Kept so that unfolding restores the height: 684 with a header of 200 folds to 484 and
        // unfolds back to 684.
        m_foldedHeaderHeight = m_header->height();
        m_header->hide();
        setMinimumHeight(FoldedMinimumClientHeight);
        resize(width(), height() - m_foldedHeaderHeight);
        m_toolbar->hideHeader()->setText(QStringLiteral("Показать общие"));
        m_toolbar->hideHeader()->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    } else {
        // Read before the minimum is raised, since raising it may already enlarge the window.
        const int unfolded = height() + m_foldedHeaderHeight;
        setMinimumHeight(MinimumClientHeight);
        m_header->show();
        resize(width(), unfolded);
        m_toolbar->hideHeader()->setText(QStringLiteral("Свернуть общие"));
        m_toolbar->hideHeader()->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    }
}

void TfrmMain::tbtHelpClick()
{
    m_frmHelp->exec();
}

void TfrmMain::HotKey(int id)
{
    // Other identifiers are ignored.
    if (id == 1)
        m_frmFind->ToggleFindMode(m_findMode);
}

void TfrmMain::OnMouseRequest(const QString &eventName)
{
    // Nothing happens until setServices has set up the office layer.
    if (m_clickCapture)
        m_clickCapture->OnMouseRequest(eventName);
}

// "Обновить по документам" of the "Инструменты" menu: the list in front, else the main list.
void TfrmMain::mnuRefreshContentsClick()
{
    SectionPage *page = activePage() ? activePage() : m_pages[0];
    m_tabs->setCurrentWidget(page);
    if (m_contentsFill)
        m_contentsFill->refresh(*page, m_session->filePath(), m_session->undo());
}

void TfrmMain::mnuCheckLinksClick()
{
    // Commits the storage-unit cell still being edited, so that the check sees it.
    m_storage->PostPendingEdit();
    if (m_linkHealth)
        m_linkHealth->run(m_session->description(), m_session->filePath());
}

void TfrmMain::goToListRow(SectionPage *page, int row)
{
    // A row that no longer exists, such as that of a stale finding, is ignored.
    if (row < 0 || row >= page->Section()->ItemCount())
        return;
    raise();
    activateWindow();
    m_tabs->setCurrentWidget(page);
    page->Section()->setItemIndex(row);
    page->Content()->FCB()->ensureRowVisible(row);
}

void TfrmMain::tbtUndoClick()
{
    TUndoType &undo = m_session->undo();
    // The checks run in order: the focused editor's own edit, a combo item, storage units,
    // notices, then the active list; on a field tab with none of these pending, nothing happens.
    if (undo.is(EditorUndo::OwnEdit)) {
        FieldEditors::undoEdit(focusWidget());
    } else if (undo.is(EditorUndo::ComboItem)) {
        m_fields->restoreComboItem(focusWidget(), undo.comboItemToRestore());
    } else if (undo.pending<StorageUnitUndo>()) {
        undo.takeBack<StorageUnitUndo>(m_session->storageUnits());
    } else if (undo.pending<IzvUndo>()) {
        m_parties->undoNotices();
    } else if (SectionPage *page = activePage()) {
        undo.takeBack<SectionUndo>(*page->Section(), descriptionDirectory());
    }
}

// A finding of the statement brings the main window forward at its place.
void TfrmMain::goToFinding(int number)
{
    const auto finding = std::find_if(m_lastFindings.cbegin(), m_lastFindings.cend(),
                                      [number](const StatementFinding &each) { return each.number == number; });
    // A number that is not among the last statement's findings is ignored.
    if (finding == m_lastFindings.cend())
        return;
    raise();
    activateWindow();
    showPlace(finding->place);
}

// Takes the user to a field's editor, a party's box or button, or a row of the main list,
// wherever it lies: on a tab behind, in the folded header, scrolled out of view.
void TfrmMain::showPlace(const DescriptionPlace &place)
{
    if (const int mainRow = place.mainRow(); mainRow >= 0) {
        m_tabs->setCurrentIndex(MainTab);
        TVSection *main = m_pages[0]->Section();
        // For a row past the list's end the main tab still comes forward, but no row is selected.
        if (mainRow < main->ItemCount()) {
            main->setItemIndex(mainRow);
            m_pages[0]->Content()->setFocus();
        }
        return;
    }
    QWidget *widget = m_fields->places().widgetAt(place);
    if (!widget)
        return;
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        // Brings forward the tab whose page contains the editor.
        if (m_tabs->widget(tab)->isAncestorOf(widget))
            m_tabs->setCurrentIndex(tab);
    }
    if (m_header->isAncestorOf(widget) && !m_header->isVisible())
        tbtHideObClick();
    widget->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    // Scrolls the nearest enclosing scroll area only.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(parent)) {
            area->ensureWidgetVisible(widget);
            break;
        }
    }
}

void TfrmMain::mnuCreateErrListClick()
{
    // Commits the cell being edited first; the findings are kept so that goToFinding can resolve
    // their numbers.
    m_storage->PostPendingEdit();
    const ErrorStatementResult statement = m_session->statement();
    m_lastFindings = statement.findings;
    m_frmErrorList->ShowStatement(statement.text);
}

void TfrmMain::mnuCreatePrintVerClick()
{
    // Both are required; without either, only the error is shown.
    if (!m_services.converter || !m_services.pageCounter) {
        messages().showError(QStringLiteral("Версия для печати"),
                             QStringLiteral("Программа собрана без поддержки LibreOffice: версия для печати недоступна."));
        return;
    }
    TfrmPrintPDFV window(*m_services.converter, *m_services.pageCounter, messages(), this);
    window.setInput(m_session->printRows(), m_session->filePath());
    window.exec();
}

void TfrmMain::lblRepTitleClick()
{
    m_rowOpener->showViewer(descriptionDirectory());
}

QString TfrmMain::descriptionDirectory() const
{
    return m_session->directory();
}
