// Recovery after a crash: copies of unsaved work while the editor runs, the offer to restore
// them at the next start.
#include "app/tfrmmain.h"

#include "app/storageunitsgroup.h"
#include "app/userquestions.h"
#include "content/contentflags.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

void TfrmMain::keepRecoveryCopy()
{
    if (!m_recovery)
        return;
    if (m_saved) {
        m_recovery->discard();
        return;
    }
    m_storage->PostPendingEdit();
    const RecoveryStore::Result result = m_recovery->write(descriptionWithRows(), m_acceptanceMode, m_fileName);
    // Said where it does not interrupt: the next attempt comes with the next interval.
    if (!result.ok)
        statusBar()->showMessage(QStringLiteral("Копия для восстановления не записана: ") + result.message, 30 * 1000);
}

void TfrmMain::discardRecoveryCopy()
{
    if (m_recovery)
        m_recovery->discard();
}

void TfrmMain::endOnSignal()
{
    if (m_recovery && !m_saved)
        keepRecoveryCopy();
    QCoreApplication::exit(0);
}

// Once a run, newest first; "Нет" removes a copy, a restored copy makes the others wait for the next start.
void TfrmMain::offerRecovery()
{
    if (!m_recovery || m_recoveryOffered)
        return;
    m_recoveryOffered = true;
    for (const RecoveryStore::Copy &copy : m_recovery->abandoned()) {
        if (!questions().askRestoreWork(this, copy.originalPath, copy.writtenAt)) {
            RecoveryStore::remove(copy);
            continue;
        }
        if (restoreWork(copy))
            return;
    }
}

// The work comes back unsaved and tied to its file, so that "Сохранить" writes it there.
bool TfrmMain::restoreWork(const RecoveryStore::Copy &copy)
{
    m_acceptanceMode = copy.acceptance;
    m_fileName = copy.originalPath; // the report directory is the original's
    m_model.vCompl = copy.completeness;
    m_model.vTechVer = copy.technologyVersion;
    SetModeAccess();
    applyListAccessForLoad();
    bool loaded = false;
    {
        // The copy is the editor's own output, checked against the schema when it is saved.
        const QScopedValueRollback noValidation(m_skipValidation, true);
        const QScopedValueRollback noLinkLines(ShowLinkLineOnAdd, false);
        loaded = loadFile(copy.descriptionFile);
    }
    hideProgress();
    if (!loaded) {
        m_fileName.clear();
        SetCaption();
        return false;
    }
    m_mnuCreatePrintVer->setEnabled(!m_fileName.isEmpty());
    SetCaption();
    setStatus(1, m_acceptanceMode ? QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ") : QStringLiteral("Режим: РЕДАКТИРОВАНИЕ"));
    m_saved = false;
    // The restored work is this run's to keep now; the file given on the command line does not replace it.
    m_openFromCommandLine = false;
    keepRecoveryCopy();
    if (m_recovery->hasCopy())
        RecoveryStore::remove(copy);
    return true;
}
