/*
 * Runs the link check of the open description over the files in its directory and shows the
 * results in a findings window. A window-modal progress dialog follows the check and can cancel
 * it. Cancelling sets a shared flag that both the dialog and LinkHealth read. Activating a finding
 * emits goToRow when the finding has a row, and openFile otherwise.
 */
#include "app/linkhealthcommand.h"

#include "dialogs/tfrmlinkhealth.h"
#include "services/textlayout.h"
#include "services/usermessages.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString Caption = QStringLiteral("Проверка ссылок и состава отчета");

}

LinkHealthCommand::LinkHealthCommand(QWidget *window, UserMessages &messages, const LinkHealth::Readers &readers)
    : m_window(window), m_messages(messages), m_readers(readers)
{
}

void LinkHealthCommand::run(const TERModelType &description, const QString &descriptionFile)
{
    // The check keeps events flowing while it waits, so the command could be triggered again. The
    // flag turns such a nested call into a no-op.
    if (m_running)
        return;
    if (descriptionFile.isEmpty()) {
        m_messages.showInformation(Caption, QStringLiteral("Сначала сохраните описание: файлы отчета ищутся в его каталоге."));
        return;
    }
    m_running = true;
    // A range of 0 to 0 shows a busy bar until the first progress call sets the maximum.
    QProgressDialog progress(QStringLiteral("Сбор файлов отчета…"), QStringLiteral("Отмена"), 0, 0, m_window);
    progress.setObjectName(QStringLiteral("linkHealthProgress"));
    progress.setWindowTitle(Caption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // Shared and atomic, because the dialog's lambda and the check both hold the flag and read it
    // while the check runs.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    // The office finishes the question it is on: the window says so until the check stops.
    connect(&progress, &QProgressDialog::canceled, &progress, [cancel, &progress] {
        cancel->store(true);
        // The cancel button is removed so the user cannot cancel twice.
        progress.setCancelButton(nullptr);
        progress.setLabelText(QStringLiteral("Проверка прерывается…"));
        progress.show();
    });
    LinkHealth health(m_readers);
    // The office's calls keep the window painted while they wait; between files the
    // progress window takes its turn.
    const LinkHealthResult result = health.run(
        description, QFileInfo(descriptionFile).absolutePath(),
        [&progress, cancel](int done, int total, const QString &file) {
            // After cancelling, updates are dropped so the "stopping" label stays in place.
            if (cancel->load())
                return;
            progress.setMaximum(total);
            // An empty file name marks the search for unlinked files. Otherwise the count starts
            // at one: done 0 of total 5 reads "1 из 5".
            progress.setLabelText(file.isEmpty() ? QStringLiteral("Поиск файлов отчета, не связанных со строками…")
                                                 : QStringLiteral("Чтение файла \"%1\" (%2 из %3)…").arg(file).arg(done + 1).arg(total));
            progress.setValue(done);
        },
        cancel);
    if (m_readers.layout)
        m_readers.layout->finish();
    // reset closes the progress dialog before the flag clears, so a new run starts with no dialog
    // left open.
    progress.reset();
    m_running = false;
    // A cancelled check shows no findings.
    if (result.cancelled)
        return;
    if (!m_findings) {
        // Made once and parented to the main window. Later checks reuse it and its connection.
        m_findings = new TfrmLinkHealth(m_window);
        connect(m_findings, &TfrmLinkHealth::findingActivated, this, [this](const LinkFinding &finding) {
            if (finding.row >= 0)
                emit goToRow(finding.list, finding.row);
            else
                emit openFile(finding.file);
        });
    }
    m_findings->showResult(QFileInfo(descriptionFile).fileName(), result);
}
