/*
 * Builds and owns the desktop editor's concrete services for one main window and lends them out as
 * raw pointers in a TfrmMain::Services bundle. With LibreOffice compiled in, the office, converter
 * and text layout are real ones. Otherwise there is only an UnavailableOfficeSuite, and the
 * converter, layout and workbook pointers stay null. The bundle's pointers are valid only while
 * this object lives.
 */
#include "editorservices.h"

#ifdef GEOLREP_HAVE_LIBREOFFICE
#include "libreofficeconverter.h"
#include "libreofficelayout.h"
#include "libreofficesuite.h"
#include "unocaller.h"
#endif

#include "imagedecoderpagesource.h"
#include "imagedecoderprocess.h"

#include <QStandardPaths>
#include <QWindow>

EditorServices::EditorServices(TfrmMain &window)
    : m_messages(&window),
      m_prompt(*window.errorWindow(), [&window](const DescriptionPlace &place) { return window.editorOf(place); }),
      m_imagePages(std::make_unique<ImageDecoderProcess>()),
      m_settings(QStringLiteral("geolrep"), QStringLiteral("geolrep-editor"))
{
#ifdef GEOLREP_HAVE_LIBREOFFICE
    m_office = std::make_unique<LibreOfficeSuite>();
    m_converter = std::make_unique<LibreOfficeConverter>();
    auto layout = std::make_unique<LibreOfficeLayout>();
    // The raw workbook pointer is taken before the move hands ownership to m_layout. Both then
    // name one object, which lives exactly as long as m_layout.
    m_workbooks = layout.get();
    m_layout = std::move(layout);
#else
    m_office = std::make_unique<UnavailableOfficeSuite>();
#endif
    // The hook reports to the main window's own X11 window.
    m_hook.setTargetWindow(window.winId());
    m_desktop.setOwnWindow(window.windowHandle());
}

// The office goes first, while everything it may still report to is there.
EditorServices::~EditorServices()
{
    // Layout and converter go before the office suite. All three also go before the image pages,
    // page counter and settings, which default member order would otherwise destroy first.
    m_layout.reset();
    m_converter.reset();
    m_office.reset();
}

bool EditorServices::mayUnloadOffice()
{
#ifdef GEOLREP_HAVE_LIBREOFFICE
    return UnoCaller::threadsLeftBehind() == 0;
#else
    return true;
#endif
}

TfrmMain::Services EditorServices::services()
{
    TfrmMain::Services services;
    services.messages = &m_messages;
    services.fileDialogs = &m_fileDialogs;
    services.questions = &m_questions;
    services.missingValuePrompt = &m_prompt;
    services.mouseHook = &m_hook;
    services.desktop = &m_desktop;
    services.office = m_office.get();
    services.converter = m_converter.get();
    services.pageCounter = &m_pageCounter;
    services.layout = m_layout.get();
    services.workbooks = m_workbooks;
    services.imagePageCounter = m_imagePages.get();
    services.settings = &m_settings;
    services.imagePageSource = [] {
        return std::make_unique<ImageDecoderPageSource>(ImageDecoderProcess::besideThisProgram());
    };
    // In the user's data directory (XDG_DATA_HOME), never beside the description.
    services.recoveryDirectory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/geolrep-editor/recovery");
    return services;
}
