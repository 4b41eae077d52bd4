// Recovery after a crash: copies of unsaved work while the editor runs, the offer to restore
// them at the next start.
#include "app/tfrmmain.h"

#include "app/mainstatusbar.h"
#include "app/storageunitsgroup.h"
#include "app/userquestions.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

void TfrmMain::keepRecoveryCopy()
{
    if (!m_recovery)
        return;
    if (!m_session->isModified()) {
        m_recovery->discard();
        return;
    }
    m_storage->PostPendingEdit();
    const RecoveryStore::Result result = m_session->keepRecoveryCopy(*m_recovery);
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
    m_ending = true;
    // Before the first activation there is nothing the user made.
    if (m_recovery && m_session->isModified() && !m_firstActivation)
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
        const UserQuestions::WorkAnswer answer = questions().askRestoreWork(this, copy.originalPath, copy.writtenAt);
        if (m_ending) // the program is ending: every copy stays for the next start
            return;
        if (answer == UserQuestions::WorkAnswer::Delete)
            RecoveryStore::remove(copy);
        else if (answer == UserQuestions::WorkAnswer::Restore && restoreWork(copy))
            return;
    }
}

// The work comes back unsaved and tied to its file, so that "Сохранить" writes it there.
bool TfrmMain::restoreWork(const RecoveryStore::Copy &copy)
{
    bool restored = false;
    {
        restored = showOpened(m_session->restore(copy, loadOptions(false)));
    }
    m_status->hideProgress();
    if (!restored) // the window stays as it was; the copy stays for another try
        return false;
    m_session->setModified(true); // the first activation took it for unchanged
    // The restored work is this run's to keep now; the file given on the command line does not replace it.
    m_openFromCommandLine = false;
    keepRecoveryCopy();
    if (m_recovery->hasCopy())
        RecoveryStore::remove(copy);
    return true;
}
