#pragma once

#include "app/fieldeditors.h"
#include "check/errorstatement.h"
#include "check/schemavalidator.h"
#include "contentview/sectionpage.h"
#include "services/desktopservices.h"
#include "services/missingvalueprompt.h"
#include "services/mousehook.h"
#include "services/officesuite.h"
#include "services/usermessages.h"
#include "session/descriptionsession.h"
#include "version.h"
#include "viewer/imagepagesource.h"
#include "xml/recoverystore.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CaptureController;
class ClickCapture;
class PageCounter;
class LinkHealthCommand;
class WorkbookSheets;
class ContentsFillCommand;
class LinkedRowOpener;
class TextLayout;
class MainStatusBar;
class MainToolbar;
class PositionReader;
class DocumentConverter;
class FileDialogs;
class PartyGroups;
class QSettings;
class RecentFilesMenu;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTimer;
class StorageUnitsGroup;
class TfrmError;
class TfrmErrorList;
class TfrmFind;
class TfrmHelp;
class TfrmImgShow;
class UserQuestions;

// The editor's main window: shows the description session (the field editors, the
// storage units and the three list pages) and runs the file commands on it.
class TfrmMain : public QMainWindow, public MouseHookListener
{
    Q_OBJECT

public:
    // What the window asks the user through; the executable hands the real dialogs
    // (EditorServices), tests their doubles. None is owned.
    struct Services
    {
        UserMessages *messages = nullptr;
        FileDialogs *fileDialogs = nullptr;
        UserQuestions *questions = nullptr;
        MissingValuePrompt *missingValuePrompt = nullptr;
        MouseHook *mouseHook = nullptr;
        // The desktop and the office of linked report files; none: both unavailable.
        DesktopServices *desktop = nullptr;
        OfficeSuite *office = nullptr;
        // The print version's converter and page counter; none: the command says it is unavailable.
        DocumentConverter *converter = nullptr;
        PageCounter *pageCounter = nullptr;
        // Lays text documents out in the office of the program's own, to read their
        // headings; none: filling a list from a document is unavailable.
        TextLayout *layout = nullptr;
        // Read the report's workbooks and pictures for the link check; none: those files'
        // links are not checked.
        WorkbookSheets *workbooks = nullptr;
        PageCounter *imagePageCounter = nullptr;
        // Makes the viewer's decoder of pictures; none: the viewer shows no picture.
        std::function<std::unique_ptr<ImagePageSource>()> imagePageSource;
        // Where the recent files are kept between runs; none: for this run only.
        QSettings *settings = nullptr;
        QString programDirectory; // where the schema is looked up; empty: the executable's
        // Where copies of unsaved work are kept against a crash; empty: none are kept.
        QString recoveryDirectory;
        int recoveryIntervalMs = 60 * 1000;
    };

    enum Tab { TechTab, MetaTab, MainTab, IllTab, TablTab };

    // arguments: the command line without the program name.
    explicit TfrmMain(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Must be called once before the window is shown.
    void setServices(const Services &services);

    static QString startCaption() { return QStringLiteral("Р Е Д А К Т О Р  (версия " GEOLREP_VERSION ")"); }

    // The description the window shows.
    DescriptionSession &session() const { return *m_session; }
    bool skipValidation() const { return m_skipValidation; }
    bool openFromCommandLine() const { return m_openFromCommandLine; }
    bool FFindMode() const { return m_findMode; }
    bool FHookMode() const;
    SectionPage *page(int index) const { return m_pages[index]; }
    TfrmError *errorWindow() const { return m_frmError; }
    TfrmErrorList *errorListWindow() const { return m_frmErrorList; }
    StorageUnitsGroup *storageUnits() const { return m_storage; }

    // File menu.
    void mnuOpenClick();
    void mnuOpenPrClick();
    // A description of the "Файл" menu's recent list, in the mode it was open in.
    void openRecent(const QString &path, bool acceptance);
    QStringList recentFiles() const;
    void tbtSaveXMLClick();
    void tbtSaveAsXMLClick();
    void tbtCreateXMLClick();
    // Writes the description to its file, or to newPath which then becomes its file; true when written.
    bool Write(const QString &newPath = {});
    // The program is told to end (SIGTERM and the like): unsaved work is kept for the next start.
    void endOnSignal();
    // Tools menu.
    void mnuCreateErrListClick();
    void mnuCreatePrintVerClick();
    // A click on the label of the report title.
    void lblRepTitleClick();
    TfrmImgShow *imageViewer() const { return m_frmImgShow; }
    // Toolbar.
    void tbtUndoClick();
    void mnuRefreshContentsClick();
    void mnuCheckLinksClick();
    LinkHealthCommand *linkHealth() const { return m_linkHealth.get(); }
    // Brings a row of a list forward: its tab, the row current and in view.
    void goToListRow(SectionPage *page, int row);
    void tbtTopMostClick();
    void NoTopMost();
    void tbtHideObClick();
    void tbtHelpClick();

    // The first activation's steps; later calls do nothing until re-armed.
    void FormActivate();
    // The hot-key message: identifier 1 toggles find mode.
    void HotKey(int id);
    void SetCaption();

    // Takes the user to the editor or main-list row of a missing value.
    void ShowMissingValue(const DescriptionPlace &place);
    QWidget *editorOf(const DescriptionPlace &place) const;

    void OnMouseRequest(const QString &eventName) override;


protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Layout.
    void createPages();
    void createWindows();
    void applyAccess(bool acceptance);

    // File commands.
    void openDescription(DescriptionSession::Mode mode);
    bool askToSaveChanges();
    bool mayDropImpossibleDates();
    // Stores the storage-unit cell still being edited, then asks about unsaved changes;
    // true when the command may replace or drop the description.
    bool maySetDescriptionAside();
    // Opens a file in a mode; a failed open leaves the session and the window as they were.
    bool openFile(const QString &file, DescriptionSession::Mode mode, bool validate);
    DescriptionLoader::Options loadOptions(bool validate);
    // Shows what an open or a restore brought; false when it brought nothing.
    bool showOpened(const DescriptionSession::OpenResult &result);
    // Shows the session's fields, tables and parties in their editors.
    void showDescription();
    void showMode();
    void finishLoadAsFirstActivation();
    void applyListAccessForLoad();

    UserMessages &messages() const;
    FileDialogs &fileDialogs() const;
    UserQuestions &questions() const;
    MissingValuePrompt &missingValuePrompt() const;
    SectionPage *activePage() const;
    void setCaptureHook(MouseHook &hook);
    void onTabChanged(int index);
    QString descriptionDirectory() const;
    void rememberRecent();
    void goToFinding(int number);
    void showPlace(const DescriptionPlace &place);
    void restoreLayout();
    void saveLayout(bool onTop);
    void setOfficeLayer(DesktopServices &desktop, OfficeSuite &office);

    // Recovery after a crash.
    void keepRecoveryCopy();
    void discardRecoveryCopy();
    void offerRecovery();
    bool restoreWork(const RecoveryStore::Copy &copy);

    // State. The session goes last: the pages and editors show it to the end.
    std::unique_ptr<DescriptionSession> m_session;
    QString m_commandLineFile;
    bool m_findMode = false;
    bool m_openFromCommandLine = false;
    bool m_skipValidation = false;
    bool m_firstActivation = true;
    bool m_started = false; // the first activation of the run has been handled
    int m_rememberedTab = 0;
    int m_foldedHeaderHeight = 0;

    Services m_services;
    std::unique_ptr<CaptureController> m_capture;
    std::unique_ptr<RecentFilesMenu> m_recent;
    QList<StatementFinding> m_lastFindings; // of the statement last shown
    UnavailableDesktopServices m_noDesktop;
    UnavailableOfficeSuite m_noOffice;
    std::unique_ptr<PositionReader> m_positionReader;
    std::unique_ptr<LinkedRowOpener> m_rowOpener;
    std::unique_ptr<ContentsFillCommand> m_contentsFill;
    std::unique_ptr<LinkHealthCommand> m_linkHealth;
    std::unique_ptr<ClickCapture> m_clickCapture;
    SchemaValidator m_validator;
    std::unique_ptr<RecoveryStore> m_recovery;
    QTimer *m_recoveryTimer = nullptr;
    bool m_recoveryOffered = false;
    bool m_ending = false; // told to end by a signal

    // Windows of the run.
    std::unique_ptr<TfrmFind> m_frmFind; // a window of its own, not a child

    TfrmError *m_frmError = nullptr;
    TfrmErrorList *m_frmErrorList = nullptr;
    TfrmHelp *m_frmHelp = nullptr;
    TfrmImgShow *m_frmImgShow = nullptr;

    // Widgets.
    std::unique_ptr<MainToolbar> m_toolbar;
    QScrollArea *m_header = nullptr;
    QSplitter *m_splitter = nullptr;
    QTabWidget *m_tabs = nullptr;
    QScrollArea *m_techBox = nullptr;
    QScrollArea *m_metaBox = nullptr;
    SectionPage *m_pages[3] = {};
    MainStatusBar *m_status = nullptr;
    FieldEditors *m_fields = nullptr;
    StorageUnitsGroup *m_storage = nullptr; // the field editors'

    PartyGroups *m_parties = nullptr;
};
