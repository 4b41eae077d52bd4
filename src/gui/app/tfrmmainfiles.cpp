// The file commands: open in both modes, save, save as, new description.
#include "app/tfrmmain.h"

#include "app/mainstatusbar.h"
#include "app/maintoolbar.h"
#include "app/maskeddatebox.h"
#include "app/partygroups.h"
#include "app/filedialogs.h"
#include "app/storageunitsgroup.h"
#include "app/userquestions.h"
#include "content/tvsection.h"
#include "xml/descriptionloader.h"

#include <QFileInfo>
#include <QToolButton>

// Opens for editing; mnuOpenPrClick below opens for acceptance. Both go through openDescription.
void TfrmMain::mnuOpenClick()
{
    openDescription(DescriptionSession::Mode::Editing);
}

void TfrmMain::mnuOpenPrClick()
{
    openDescription(DescriptionSession::Mode::Acceptance);
}

bool TfrmMain::maySetDescriptionAside()
{
    // The toolbar and its menus take no focus, so a cell editor may still be open.
    m_storage->PostPendingEdit();
    return !m_session->isModified() || askToSaveChanges();
}

// Returns true only when the description may be set aside: after a write that left it unmodified,
// or after No, which also discards the recovery copy. Cancel returns false.
bool TfrmMain::askToSaveChanges()
{
    switch (questions().askSaveChanges(this)) {
    case UserQuestions::Answer::Yes:
        if (m_session->filePath().isEmpty()) {
            // If the save dialog is cancelled the description stays modified, so the return below
            // is false.
            tbtSaveAsXMLClick();
        } else {
            Write();
        }
        // A write the user stopped at a missing value keeps the description open.
        return !m_session->isModified();
    case UserQuestions::Answer::No:
        discardRecoveryCopy();
        return true;
    case UserQuestions::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::openDescription(DescriptionSession::Mode mode)
{
    NoTopMost();
    if (!maySetDescriptionAside())
        return;
    QString file;
    // The command-line file is used once; clearing the flag makes later opens ask for a file.
    if (m_openFromCommandLine) {
        file = m_commandLineFile;
        m_openFromCommandLine = false;
    } else {
        file = fileDialogs().openFileName(this);
        if (file.isEmpty())
            return;
    }
    m_status->setPanel(MainStatusBar::Mode, QStringLiteral("Загрузка:"));
    // Validation runs unless m_skipValidation is set. A failed open detaches the session from its
    // file instead of keeping the old path.
    if (openFile(file, mode, !m_skipValidation))
        rememberRecent();
    else
        m_session->detachFromFile();
    m_status->hideProgress();
    showMode();
}

// The progress callback sends the loader's progress values to the status bar.
DescriptionLoader::Options TfrmMain::loadOptions(bool validate)
{
    DescriptionLoader::Options options;
    options.messages = &messages();
    options.validator = &m_validator;
    options.skipValidation = !validate;
    options.programDirectory = m_services.programDirectory;
    options.progress = [this](int value) { m_status->setProgress(value); };
    return options;
}

bool TfrmMain::openFile(const QString &file, DescriptionSession::Mode mode, bool validate)
{
    m_status->setProgress(0);
    return showOpened(m_session->open(file, mode, loadOptions(validate)));
}

// A failed open returns at once and leaves the window as it was; a good one moves the progress
// from 90 to 100 as the description is shown.
bool TfrmMain::showOpened(const DescriptionSession::OpenResult &result)
{
    if (!result.ok)
        return false;
    m_status->setProgress(90);
    showMode();
    applyListAccessForLoad();
    // The print version needs a saved file, so a description without a path leaves it off.
    m_toolbar->printVersion()->setEnabled(!m_session->filePath().isEmpty());
    showDescription();
    m_status->setPanel(MainStatusBar::Schema, QStringLiteral("XSD: ") + result.schemaFileName);
    m_status->setProgress(100);
    finishLoadAsFirstActivation();
    return true;
}

// The caption, the mode panel and the editors' access follow the session's file and mode.
void TfrmMain::showMode()
{
    SetCaption();
    m_status->setPanel(MainStatusBar::Mode, m_session->isAcceptance() ? QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ")
                                           : QStringLiteral("Режим: РЕДАКТИРОВАНИЕ"));
    applyAccess(m_session->isAcceptance());
}

void TfrmMain::applyAccess(bool acceptance)
{
    m_fields->applyAccess(acceptance, !m_session->filePath().isEmpty());
    m_parties->applyAccess();
}

void TfrmMain::showDescription()
{
    m_fields->setDateSeparators(QLatin1Char('-'));
    m_fields->refresh();
    m_storage->showUnits();
    m_parties->show();
    m_fields->setRefreshEnabled(!m_session->isAcceptance() && !m_session->filePath().isEmpty());
    m_status->setPanel(MainStatusBar::InventoryNumber, QStringLiteral("Инв.№: ") + m_session->fields().vInvNumber);
}

void TfrmMain::finishLoadAsFirstActivation()
{
    // Every page is put into edit mode first so that the single press below switches each page to
    // view mode.
    for (SectionPage *page : m_pages)
        page->setEditMode(true);
    m_firstActivation = true;
    FormActivate();
    // One press of each mode button leaves the lists in view mode with their link lines laid out.
    for (SectionPage *page : m_pages)
        page->PressEditModeButton();
}

void TfrmMain::applyListAccessForLoad()
{
    for (SectionPage *page : m_pages) {
        // In acceptance mode the pages cannot enter edit mode; on every page both find buttons are
        // on and findTextND is off.
        page->setEditModeEnabled(!m_session->isAcceptance());
        SectionButtons buttons = page->buttons();
        buttons.find = true;
        buttons.findText = true;
        buttons.findTextND = false;
        page->setButtons(buttons);
    }
}

void TfrmMain::tbtSaveXMLClick()
{
    NoTopMost();
    if (m_session->filePath().isEmpty())
        tbtSaveAsXMLClick();
    else
        Write();
}

void TfrmMain::tbtSaveAsXMLClick()
{
    NoTopMost();
    const QString name = fileDialogs().saveFileName(this);
    if (name.isEmpty())
        return;
    Write(name);
}

// A typed day that does not exist would be saved as no date: the user says first.
bool TfrmMain::mayDropImpossibleDates()
{
    // Returns true when no typed day is impossible or the user chooses to go on; otherwise it
    // shows the place and the write stops.
    const std::optional<DescriptionSession::ImpossibleDate> date = m_session->firstImpossibleDate();
    if (!date)
        return true;
    // One question a save, as for missing values.
    if (missingValuePrompt().continueWithImpossibleDate(date->typed, date->place))
        return true;
    ShowMissingValue(date->place);
    return false;
}

// An empty newPath saves to the session's current file; any other value saves to that path.
bool TfrmMain::Write(const QString &newPath)
{
    m_storage->PostPendingEdit();
    if (!mayDropImpossibleDates())
        return false;
    // Only the first page's find buttons are turned on before writing.
    SectionButtons buttons = m_pages[0]->buttons();
    buttons.find = true;
    buttons.findText = true;
    m_pages[0]->setButtons(buttons);
    m_fields->setRefreshEnabled(true);
    m_fields->setDateSeparators(QLatin1Char('-'));

    const WriteResult result = newPath.isEmpty() ? m_session->save(&missingValuePrompt())
                                                 : m_session->saveAs(newPath, &missingValuePrompt());
    // The caption is refreshed whatever the outcome, since a save as may have changed the file
    // name.
    SetCaption();
    switch (result.status) {
    case WriteResult::Status::Written:
        discardRecoveryCopy();
        rememberRecent();
        return true;
    case WriteResult::Status::Stopped:
        ShowMissingValue(result.place);
        break;
    case WriteResult::Status::Failed:
        messages().showError(QStringLiteral("Ошибка сохранения"), result.message);
        break;
    }
    return false;
}

// A place in the main row maps to the first page itself; any other place maps to its widget in the
// field places.
QWidget *TfrmMain::editorOf(const DescriptionPlace &place) const
{
    if (place.kind() == DescriptionPlace::Kind::MainRow)
        return m_pages[0];
    return m_fields->places().widgetAt(place);
}

void TfrmMain::ShowMissingValue(const DescriptionPlace &place)
{
    showPlace(place);
}

void TfrmMain::tbtCreateXMLClick()
{
    NoTopMost();
    if (!maySetDescriptionAside())
        return;

    // A new description leaves the main page with text search only and turns off every search
    // button on the other two pages.
    SectionButtons mainButtons = m_pages[0]->buttons();
    mainButtons.find = false;
    mainButtons.findText = true;
    mainButtons.findTextND = false;
    m_pages[0]->setButtons(mainButtons);
    for (SectionPage *page : {m_pages[1], m_pages[2]}) {
        SectionButtons buttons = page->buttons();
        buttons.find = buttons.findText = buttons.findTextND = false;
        page->setButtons(buttons);
    }
    m_toolbar->printVersion()->setEnabled(false);

    m_session->newDescription();
    SetCaption();
    showDescription();
    // The directory size is cleared after showDescription has filled the editors.
    m_fields->clearDirSize();
    m_pages[0]->setEditMode(true);
    m_firstActivation = true;
    FormActivate();
}
