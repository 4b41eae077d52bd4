/*
 * Runs the two commands that take a list section's rows from the report's text documents. run()
 * fills the list from one chosen document after a preview; refresh() rereads every document the
 * rows already link to. Both first pass mayRead's checks, read through readWithProgress and record
 * the outcome's undo step. Document paths are stored relative to the description's directory and
 * resolved back to absolute paths for reading. When a refresh leaves rows unmatched, a window
 * lists them, built on first need and reused; activating a row emits goToRow for the page of the
 * latest refresh.
 */
#include "app/contentsfillcommand.h"

#include "app/filedialogs.h"
#include "content/contentsfill.h"
#include "content/contentsrefresh.h"
#include "content/locationwarning.h"
#include "content/tvsection.h"
#include "contentview/sectionpage.h"
#include "dialogs/tfrmcontentsmissing.h"
#include "dialogs/tfrmcontentspreview.h"
#include "model/reportpath.h"
#include "office/contentsreader.h"
#include "services/textlayout.h"
#include "session/tundotype.h"

#include <QFileInfo>
#include <QHash>
#include <QProgressDialog>

namespace {

const QString Caption = QStringLiteral("Заполнить из документа");
const QString RefreshCaption = QStringLiteral("Обновить по документам");

// The name of a list kind, used in refresh messages. Main falls through to the caption after the
// switch.
QString listCaption(SectionPage::ListKind kind)
{
    switch (kind) {
    case SectionPage::ListKind::Illustrations:
        return QStringLiteral("Список иллюстраций");
    case SectionPage::ListKind::Tables:
        return QStringLiteral("Список таблиц");
    case SectionPage::ListKind::Main:
        break;
    }
    return QStringLiteral("Основной список");
}

// The message for a document that has no entries of the list's kind. Main falls through to the
// headings text.
QString noEntriesText(SectionPage::ListKind kind, const QString &name)
{
    switch (kind) {
    case SectionPage::ListKind::Illustrations:
        return QStringLiteral("В документе \"%1\" нет подписей рисунков (\"Рисунок 1 – …\").").arg(name);
    case SectionPage::ListKind::Tables:
        return QStringLiteral("В документе \"%1\" нет подписей таблиц (\"Таблица 1 – …\").").arg(name);
    case SectionPage::ListKind::Main:
        break;
    }
    return QStringLiteral("В документе \"%1\" нет заголовков.").arg(name);
}

// Reads the documents one after the other while a window says which; its Cancel stops the
// reading. The results come by the paths given; none when cancelled.
std::optional<QList<ContentsResult>> readWithProgress(TextLayout &layout, const QStringList &paths, const QString &caption, QWidget *window)
{
    // With one path the range is 0 to 0, which makes the dialog a busy indicator. With several it
    // counts documents.
    QProgressDialog progress(QString(), QStringLiteral("Отмена"), 0, paths.size() > 1 ? int(paths.size()) : 0, window);
    progress.setObjectName(QStringLiteral("contentsProgress"));
    progress.setWindowTitle(caption);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    // The reader is given the same flag that Cancel sets. The dialog only sets the flag; the
    // reader decides when to stop.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [cancel] { cancel->store(true); });
    ContentsReader reader(layout);
    QList<ContentsResult> results;
    for (const QString &path : paths) {
        progress.setLabelText(QStringLiteral("Чтение документа \"%1\"…").arg(QFileInfo(path).fileName()));
        // The value is the count read so far, so it shows 2 just before the third document.
        progress.setValue(int(results.size()));
        results.append(reader.read(path, cancel)); // the window goes on painting and taking clicks meanwhile
        // Cancelling any document drops all results, including those already read.
        if (results.last().outcome == ContentsResult::Outcome::Cancelled)
            return std::nullopt;
    }
    return results;
}

}

QString ContentsFillCommand::chooseDocument(const QString &directory)
{
    const QString chosen = m_dialogs.reportDocumentName(m_window, directory);
    if (chosen.isEmpty())
        return {};
    // When ReportPath::linkable rejects the document, the warning is shown and an empty path is
    // returned, as for no choice.
    if (!ReportPath::linkable(directory, chosen)) {
        LocationWarning::show(m_messages, directory);
        return {};
    }
    return chosen;
}

bool ContentsFillCommand::mayRead(SectionPage &page, const QString &descriptionFile, const QString &caption)
{
    // This returns false silently outside edit mode; refresh() shows its own message for that case
    // first.
    if (!page.Section()->EditMode())
        return false;
    // A null layout means no document can be read.
    if (!m_layout) {
        m_messages.showError(caption, QStringLiteral("Программа собрана без поддержки LibreOffice: документы отчета не читаются."));
        return false;
    }
    // An unsaved description has no directory to resolve the stored relative paths against.
    if (descriptionFile.isEmpty()) {
        m_messages.showInformation(caption, QStringLiteral("Сначала сохраните описание: документы отчета связываются по пути от его каталога."));
        return false;
    }
    return true;
}

void ContentsFillCommand::run(SectionPage &page, const QString &descriptionFile, TUndoType &undo)
{
    if (!mayRead(page, descriptionFile, Caption))
        return;
    TVSection &list = *page.Section();
    const QString directory = QFileInfo(descriptionFile).absolutePath();
    const QString path = chooseDocument(directory);
    if (path.isEmpty())
        return;
    // One path, so anything other than a cancel gives exactly one result.
    const std::optional<QList<ContentsResult>> read = readWithProgress(*m_layout, {path}, Caption, m_window);
    if (!read)
        return;
    const ContentsResult &result = read->first();
    // Only Unreadable stops here with its message. Other outcomes go on to their entries.
    if (result.outcome == ContentsResult::Outcome::Unreadable) {
        m_messages.showError(Caption, result.message);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The entries are filtered by the list's prefix; an empty result gets the kind-specific
    // message.
    const QList<ContentsEntry> entries = ContentsFill::entriesFor(list.GetListPrefix(), result.entries);
    if (entries.isEmpty()) {
        m_messages.showInformation(Caption, noEntriesText(page.kind(), name));
        return;
    }
    const QString stored = ReportPath::relative(directory, path);
    QStringList rows;
    for (const ContentsEntry &entry : entries) {
        // The text of the row each entry would go into, or empty when rowOf gives a negative row.
        // Rows and entries are passed to the preview index for index.
        const int row = ContentsFill::rowOf(list, entry, stored, entries);
        rows.append(row < 0 ? QString() : list.FSects().at(row).vText);
    }
    TfrmContentsPreview preview(name, entries, rows, m_window);
    if (preview.exec() != QDialog::Accepted)
        return;
    // Only the entries chosen in the preview are applied, and their undo step is recorded.
    const ContentsFill::Outcome outcome = ContentsFill::apply(list, preview.chosen(), stored, entries);
    undo.record(outcome.undo);
}

void ContentsFillCommand::refresh(SectionPage &page, const QString &descriptionFile, TUndoType &undo)
{
    // refresh() checks edit mode itself, since mayRead would return false without a message.
    if (!page.Section()->EditMode()) {
        m_messages.showInformation(RefreshCaption, QStringLiteral("Строки списка обновляются в режиме редактирования."));
        return;
    }
    if (!mayRead(page, descriptionFile, RefreshCaption))
        return;
    TVSection &list = *page.Section();
    const QStringList documents = ContentsRefresh::documentsOf(list);
    if (documents.isEmpty()) {
        m_messages.showInformation(RefreshCaption, QStringLiteral("Строки списка не связаны с текстовыми документами отчета."));
        return;
    }
    const QString directory = QFileInfo(descriptionFile).absolutePath();
    QStringList paths;
    // The absolute paths keep the order of documents, so the results pair with documents by index
    // below.
    for (const QString &stored : documents)
        paths.append(ReportPath::absolute(directory, stored));
    const std::optional<QList<ContentsResult>> read = readWithProgress(*m_layout, paths, RefreshCaption, m_window);
    if (!read)
        return;
    QHash<QString, ContentsResult> contents;
    // readWithProgress returns one result per path in order. A stored path listed twice keeps its
    // later result.
    for (qsizetype i = 0; i < documents.size(); ++i)
        contents.insert(documents.at(i), read->at(i));
    const ContentsRefresh::Outcome outcome = ContentsRefresh::apply(list, contents);
    undo.record(outcome.undo);
    if (outcome.missing.isEmpty()) {
        m_messages.showInformation(RefreshCaption, QStringLiteral("%1: обновлено строк: %2; все строки найдены в документах.").arg(listCaption(page.kind())).arg(outcome.updated));
        return;
    }
    // The window and its connection are made once and reused, so each activation emits goToRow
    // only once.
    if (!m_missing) {
        m_missing = new TfrmContentsMissing(m_window);
        connect(m_missing, &TfrmContentsMissing::rowActivated, this, [this](int row) {
            if (m_missingPage)
                emit goToRow(m_missingPage, row);
        });
    }
    // Updated on each refresh, so the window's rows refer to the page that was refreshed last.
    m_missingPage = &page;
    m_missing->show(listCaption(page.kind()), outcome.updated, outcome.missing);
}
