#include "app/contentsfillcommand.h"

#include "app/filedialogs.h"
#include "content/contentsfill.h"
#include "content/locationwarning.h"
#include "content/tvsection.h"
#include "contentview/sectionpage.h"
#include "dialogs/tfrmcontentspreview.h"
#include "model/reportpath.h"
#include "office/contentsreader.h"
#include "services/textlayout.h"
#include "session/tundotype.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString Caption = QStringLiteral("Заполнить из документа");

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

// Reads the document while a window says so; its Cancel stops the reading.
ContentsResult readWithProgress(TextLayout &layout, const QString &path, QWidget *window)
{
    QProgressDialog progress(QStringLiteral("Чтение документа \"%1\"…").arg(QFileInfo(path).fileName()), QStringLiteral("Отмена"), 0, 0, window);
    progress.setObjectName(QStringLiteral("contentsProgress"));
    progress.setWindowTitle(Caption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    auto cancel = std::make_shared<std::atomic_bool>(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [cancel] { cancel->store(true); });
    progress.show();
    ContentsReader reader(layout);
    return reader.read(path, cancel); // the window goes on painting and taking clicks meanwhile
}

}

QString ContentsFillCommand::chooseDocument(const QString &directory)
{
    const QString chosen = m_dialogs.reportDocumentName(m_window, directory);
    if (chosen.isEmpty())
        return {};
    if (!ReportPath::linkable(directory, chosen)) {
        LocationWarning::show(m_messages, directory);
        return {};
    }
    return chosen;
}

void ContentsFillCommand::run(SectionPage &page, const QString &descriptionFile, TUndoType &undo)
{
    TVSection &list = *page.Section();
    if (!list.EditMode())
        return;
    if (!m_layout) {
        m_messages.showError(Caption, QStringLiteral("Программа собрана без поддержки LibreOffice: документы отчета не читаются."));
        return;
    }
    if (descriptionFile.isEmpty()) {
        m_messages.showInformation(Caption, QStringLiteral("Сначала сохраните описание: документы отчета связываются по пути от его каталога."));
        return;
    }
    const QString directory = QFileInfo(descriptionFile).absolutePath();
    const QString path = chooseDocument(directory);
    if (path.isEmpty())
        return;
    const ContentsResult result = readWithProgress(*m_layout, path, m_window);
    if (result.outcome == ContentsResult::Outcome::Cancelled)
        return;
    if (result.outcome == ContentsResult::Outcome::Unreadable) {
        m_messages.showError(Caption, result.message);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const QList<ContentsEntry> entries = ContentsFill::entriesFor(list.GetListPrefix(), result.entries);
    if (entries.isEmpty()) {
        m_messages.showInformation(Caption, noEntriesText(page.kind(), name));
        return;
    }
    TfrmContentsPreview preview(name, entries, m_window);
    if (preview.exec() != QDialog::Accepted)
        return;
    const ContentsFill::Outcome outcome = ContentsFill::apply(list, preview.chosen(), ReportPath::relative(directory, path));
    undo.record(outcome.undo);
}
