// The file commands: open in both modes, save, save as, new description.
#include "app/tfrmmain.h"

#include "app/maskeddatebox.h"
#include "app/filedialogs.h"
#include "app/storageunitsgroup.h"
#include "app/userquestions.h"
#include "content/contentflags.h"
#include "content/tvsection.h"
#include "model/freerecords.h"
#include "model/servicecatalogue.h"
#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"
#include "xml/tvxmlparser.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

void TfrmMain::mnuOpenClick()
{
    m_acceptanceMode = false;
    tbtOpenXMLClick();
    setStatus(1, QStringLiteral("Режим: РЕДАКТИРОВАНИЕ"));
}

void TfrmMain::mnuOpenPrClick()
{
    m_acceptanceMode = true;
    tbtOpenXMLClick();
    setStatus(1, QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ"));
}

bool TfrmMain::maySetDescriptionAside()
{
    // The toolbar and its menus take no focus, so a cell editor may still be open.
    m_storage->PostPendingEdit();
    return m_saved || askToSaveChanges();
}

bool TfrmMain::askToSaveChanges()
{
    switch (questions().askSaveChanges(this)) {
    case UserQuestions::Answer::Yes:
        if (m_fileName.isEmpty()) {
            const QString name = fileDialogs().saveFileName(this);
            if (name.isEmpty())
                return false;
            m_fileName = name;
            SetCaption();
        }
        Write();
        // A write the user stopped at a missing value keeps the description open.
        return m_saved;
    case UserQuestions::Answer::No:
        discardRecoveryCopy();
        return true;
    case UserQuestions::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::tbtOpenXMLClick()
{
    NoTopMost();
    if (!maySetDescriptionAside())
        return;
    QString file;
    if (m_openFromCommandLine) {
        file = m_commandLineFile;
        m_openFromCommandLine = false;
    } else {
        file = fileDialogs().openFileName(this);
        if (file.isEmpty())
            return;
    }
    setProgress(0);
    setStatus(1, QStringLiteral("Загрузка:"));
    m_fileName = file;

    SetModeAccess();
    applyListAccessForLoad();
    m_mnuCreatePrintVer->setEnabled(true);

    SetCaption();
    const QScopedValueRollback noLinkLines(ShowLinkLineOnAdd, false);
    if (!loadFile(file)) {
        // The failed file does not become the open description: a later save asks for a name.
        m_fileName.clear();
        SetCaption();
    } else {
        rememberRecent();
    }
    hideProgress();
}

bool TfrmMain::loadFile(const QString &file)
{
    DescriptionLoader::Options options;
    options.messages = &messages();
    options.validator = &m_validator;
    options.skipValidation = m_skipValidation;
    options.programDirectory = m_services.programDirectory;
    options.progress = [this](int value) { setProgress(value); };
    LoadedDescription loaded = [&] {
        const QScopedValueRollback noFocusFollow(FocusFollow, false);
        return DescriptionLoader::load(file, options);
    }();
    if (!loaded.ok())
        return false;
    setDateSeparators(QLatin1Char('-'));
    setProgress(90);
    const QString schemaFileName = loaded.parser->schemaFileName();
    loaded.parser.reset();
    showDescription(std::move(loaded.model));
    setStatus(3, QStringLiteral("XSD: ") + schemaFileName);
    setProgress(100);
    finishLoadAsFirstActivation();
    return true;
}

void TfrmMain::showDescription(TERModelType model)
{
    // The list pages keep the rows from here on; the record keeps none of them.
    {
        const QScopedValueRollback noFocusFollow(FocusFollow, false);
        m_pages[0]->setRows(std::exchange(model.vMainEls, {}));
        m_pages[1]->setRows(std::exchange(model.vIlls, {}));
        m_pages[2]->setRows(std::exchange(model.vTabls, {}));
    }
    m_model = std::move(model);
    refreshEditors();
    m_storage->LoadUnits(m_model.vOEds);
    showParties();
    m_refresh->setEnabled(!m_acceptanceMode);
    setStatus(0, QStringLiteral("Инв.№: ") + m_model.vInvNumber);
    m_undo.vDataType = 0;
}

void TfrmMain::finishLoadAsFirstActivation()
{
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
        if (auto *modeButton = page->findChild<QToolButton *>(page->controlName(QStringLiteral("tbtEditMode"))))
            modeButton->setEnabled(!m_acceptanceMode);
        SectionButtons buttons = page->buttons();
        buttons.find = true;
        buttons.findText = true;
        buttons.findTextND = false;
        page->setButtons(buttons);
    }
    if (!m_acceptanceMode)
        m_refresh->setEnabled(true);
}

void TfrmMain::tbtSaveXMLClick()
{
    NoTopMost();
    if (m_fileName.isEmpty())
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
    m_fileName = name;
    SetCaption();
    Write();
}

TERModelType TfrmMain::descriptionWithRows() const
{
    TERModelType description = m_model;
    description.vMainEls = m_pages[0]->rows();
    description.vIlls = m_pages[1]->rows();
    description.vTabls = m_pages[2]->rows();
    return description;
}

// A date box holding a day that does not exist would be saved as no date: the user says first.
bool TfrmMain::mayDropImpossibleDates()
{
    for (MaskedDateBox *box : m_dateBoxes) {
        if (!box->isImpossible())
            continue;
        const MissingValueTarget target{box->objectName(), -1};
        if (!missingValuePrompt().continueWithImpossibleDate(box->displayText(), target)) {
            ShowMissingValue(target);
            return false;
        }
        return true; // one question a save, as for missing values
    }
    return true;
}

bool TfrmMain::Write()
{
    m_storage->PostPendingEdit();
    if (!mayDropImpossibleDates())
        return false;
    SectionButtons buttons = m_pages[0]->buttons();
    buttons.find = true;
    buttons.findText = true;
    m_pages[0]->setButtons(buttons);
    m_refresh->setEnabled(true);
    setDateSeparators(QLatin1Char('-'));

    const TERModelType description = descriptionWithRows();
    DescriptionWriter writer(description, m_acceptanceMode, &missingValuePrompt());
    const WriteResult result = writer.write(m_fileName);
    switch (result.status) {
    case WriteResult::Status::Written:
        m_saved = true;
        discardRecoveryCopy();
        rememberRecent();
        return true;
    case WriteResult::Status::Stopped:
        ShowMissingValue(result.target);
        break;
    case WriteResult::Status::Failed:
        messages().showError(QStringLiteral("Ошибка сохранения"), result.message);
        break;
    }
    return false;
}

QWidget *TfrmMain::editorOf(const MissingValueTarget &target) const
{
    if (!target.editor.isEmpty())
        return findChild<QWidget *>(target.editor);
    if (target.mainRow >= 0)
        return m_pages[0];
    return nullptr;
}

void TfrmMain::ShowMissingValue(const MissingValueTarget &target)
{
    if (target.mainRow >= 0) {
        m_tabs->setCurrentIndex(MainTab);
        m_pages[0]->Section()->setItemIndex(target.mainRow);
        return;
    }
    QWidget *editor = editorOf(target);
    if (!editor)
        return;
    if (m_header->isAncestorOf(editor)) {
        if (!m_header->isVisible())
            tbtHideObClick();
        m_header->ensureWidgetVisible(editor);
    }
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (m_tabs->widget(tab)->isAncestorOf(editor)) {
            m_tabs->setCurrentIndex(tab);
            if (QScrollArea *box = tab == TechTab ? m_techBox : tab == MetaTab ? m_metaBox : nullptr)
                box->ensureWidgetVisible(editor);
        }
    }
    editor->setFocus();
}

void TfrmMain::tbtCreateXMLClick()
{
    NoTopMost();
    if (!maySetDescriptionAside())
        return;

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
    m_refresh->setEnabled(false);
    m_mnuCreatePrintVer->setEnabled(false);

    m_fileName.clear();
    SetCaption();
    resetDescription();

    {
        const QScopedValueRollback noFocusFollow(FocusFollow, false);
        m_pages[0]->setRows(ServiceRows());
    }
    m_pages[0]->setEditMode(true);
    m_firstActivation = true;
    FormActivate();
}

void TfrmMain::resetDescription()
{
    m_pages[1]->setRows({});
    m_pages[2]->setRows({});
    TERModelType fresh;
    fresh.vSec = 0;
    fresh.vCompl = 0;
    fresh.vTechOper = 0;
    fresh.vTechVer = 4;
    m_model = fresh;
    refreshEditors();
    setDateSeparators(QLatin1Char('-'));
    // The size box shows nothing for a new description, and the size stays 0.
    {
        const QScopedValueRollback refreshing(m_refreshing, true);
        findChild<QLineEdit *>(QStringLiteral("sedtDirSize"))->clear();
    }
    m_storage->ClearAll();
    clearParties();
    m_undo.vDataType = 0;
}

void TfrmMain::setProgress(int value)
{
    m_progress->setValue(value);
    m_progress->show();
}

void TfrmMain::hideProgress()
{
    m_progress->hide();
}

void TfrmMain::setStatus(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
    m_panels[panel]->setToolTip(text); // a panel squeezed by a narrow window may cut its text
}
