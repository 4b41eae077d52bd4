/*
 * Moves each row linked to a text document to the page and position its matching entry has in that
 * document's current reading. Rows whose document could not be read, or no longer holds their
 * text, are reported. Matching reuses ContentsFill's rules with the row's own stored path, so a
 * refresh picks the rows a fill of the same reading would. The prior states of all changed rows
 * form one undo step.
 */
#include "content/contentsrefresh.h"

#include "content/contentsfill.h"
#include "content/tvsection.h"
#include "model/reportfilekinds.h"

namespace {

bool linksTextDocument(const TSectType &row)
{
    return !row.vFilePath.trimmed().isEmpty() && ReportFileKinds::isTextDocument(row.vFilePath.trimmed());
}

// The entry of the row's own text, else one of its title's first words that a fill of the
// same reading would bring to this row.
const ContentsEntry *entryOfRow(const TVSection &list, int row, const QList<ContentsEntry> &entries)
{
    // A whole-text match wins at once. A prefix match counts only if rowOf, over the whole
    // reading, gives back this very row, and the first such entry is kept.
    const TSectType &sect = list.FSects().at(row);
    const ContentsEntry *begun = nullptr;
    for (const ContentsEntry &entry : entries) {
        if (ContentsFill::rowTakes(sect, entry.text, sect.vFilePath))
            return &entry;
        if (!begun && ContentsFill::titleBeginsWith(sect, entry.text, sect.vFilePath)
            && ContentsFill::rowOf(list, entry, sect.vFilePath, entries) == row)
            begun = &entry;
    }
    return begun;
}

}

QStringList ContentsRefresh::documentsOf(const TVSection &list)
{
    QStringList documents;
    for (const TSectType &row : list.FSects()) {
        // Paths are compared exactly after trimming, so two spellings of one document are listed
        // twice.
        if (linksTextDocument(row) && !documents.contains(row.vFilePath.trimmed()))
            documents.append(row.vFilePath.trimmed());
    }
    return documents;
}

ContentsRefresh::Outcome ContentsRefresh::apply(TVSection &list, const QHash<QString, ContentsResult> &contents)
{
    Outcome outcome;
    QList<SectionUndo::KeptRow> changedBefore;
    for (int row = 0; row < list.ItemCount(); ++row) {
        // The row is copied because bringUpToDate edits the list while the old row is kept for
        // undo.
        const TSectType sect = list.FSects().at(row);
        const auto reading = linksTextDocument(sect) ? contents.constFind(sect.vFilePath.trimmed()) : contents.cend();
        if (reading == contents.cend())
            continue;
        // A reading whose outcome is Empty is not reported by its message; its rows go on to
        // matching.
        if (!reading->found() && reading->outcome != ContentsResult::Outcome::Empty) {
            outcome.missing.append({row, sect.vText, sect.vFilePath, reading->message});
            continue;
        }
        const ContentsEntry *entry = entryOfRow(list, row, reading->entries);
        // A required section's row often points at a page, not a heading: it moves only
        // when the document has a heading of its name.
        if (!entry && sect.vServ)
            continue;
        if (!entry) {
            outcome.missing.append({row, sect.vText, sect.vFilePath, QStringLiteral("Текст строки не найден среди заголовков и подписей документа")});
            continue;
        }
        // Unchanged rows are neither counted nor put into the undo.
        if (sect.vFilePage == QString::number(entry->page) && sect.vAddress == QString::number(entry->position))
            continue;
        changedBefore.append({list.RowState(row).key, sect});
        ContentsFill::bringUpToDate(list, row, *entry, sect.vFilePath);
        ++outcome.updated;
    }
    outcome.undo = SectionUndo::filledRows(list, list.ItemIndex(), {}, changedBefore);
    return outcome;
}
