#include "content/contentsrefresh.h"

#include "content/contentsfill.h"
#include "content/tvsection.h"
#include "model/reportfilekinds.h"

namespace {

bool linksTextDocument(const TSectType &row)
{
    return !row.vFilePath.trimmed().isEmpty() && ReportFileKinds::isTextDocument(row.vFilePath.trimmed());
}

const ContentsEntry *entryOfRow(const QList<ContentsEntry> &entries, const TSectType &row)
{
    const ContentsEntry *begun = nullptr;
    int begunCount = 0;
    for (const ContentsEntry &entry : entries) {
        if (ContentsFill::rowTakes(row, entry.text, row.vFilePath))
            return &entry;
        if (ContentsFill::titleBeginsWith(row, entry.text, row.vFilePath)) {
            begun = &entry;
            ++begunCount;
        }
    }
    return begunCount == 1 ? begun : nullptr;
}

}

QStringList ContentsRefresh::documentsOf(const TVSection &list)
{
    QStringList documents;
    for (const TSectType &row : list.FSects()) {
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
        const TSectType sect = list.FSects().at(row);
        const auto reading = linksTextDocument(sect) ? contents.constFind(sect.vFilePath.trimmed()) : contents.cend();
        if (reading == contents.cend())
            continue;
        if (!reading->found() && reading->outcome != ContentsResult::Outcome::Empty) {
            outcome.missing.append({row, sect.vText, sect.vFilePath, reading->message});
            continue;
        }
        const ContentsEntry *entry = entryOfRow(reading->entries, sect);
        // A required section's row often points at a page, not a heading: it moves only
        // when the document has a heading of its name.
        if (!entry && sect.vServ)
            continue;
        if (!entry) {
            outcome.missing.append({row, sect.vText, sect.vFilePath, QStringLiteral("Текст строки не найден среди заголовков и подписей документа")});
            continue;
        }
        if (sect.vFilePage == QString::number(entry->page) && sect.vAddress == QString::number(entry->position))
            continue;
        changedBefore.append({list.RowState(row).key, sect});
        ContentsFill::bringUpToDate(list, row, *entry, sect.vFilePath);
        ++outcome.updated;
    }
    outcome.undo = SectionUndo::filledRows(list, list.ItemIndex(), {}, changedBefore);
    return outcome;
}
