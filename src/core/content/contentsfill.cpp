/*
 * Matches a document's entries against a list's rows, bringing matched rows' links up to date and
 * inserting the rest as new rows after the current one. A row matches by its whole text (rowTakes)
 * or, failing that, as the one required row whose title begins with the heading's words and that
 * no other entry of the reading names in full. apply gathers the rows' prior states and the keys
 * of inserted rows into one undo step.
 */
#include "content/contentsfill.h"

#include "content/tvsection.h"

#include <algorithm>
#include <optional>

namespace {

QString comparable(const QString &text)
{
    // With "  Реферат . ", simplified gives "Реферат .", chopping the period gives "Реферат ", and
    // trimming and case-folding give "реферат".
    QString simple = text.simplified();
    while (simple.endsWith(QLatin1Char('.')))
        simple.chop(1);
    return simple.trimmed().toCaseFolded();
}

TSectType newRow(const ContentsEntry &entry, const QString &storedPath)
{
    TSectType row;
    row.vLevel = entry.level;
    row.vSectNum = entry.number;
    row.vText = entry.text;
    // The document's page stands for the report's page; a document that does not start
    // the report has its rows' pages corrected by hand, as before.
    row.vPageNum = QString::number(entry.page);
    row.vFilePath = storedPath;
    // The report's page and the file's page start out equal; this is how bringUpToDate later tells
    // a page that was corrected by hand.
    row.vFilePage = QString::number(entry.page);
    row.vAddress = QString::number(entry.position);
    return row;
}

// The title of a required section's row, without its mark, where the row may stand for a
// heading of this document: linked to it, or to none yet.
std::optional<QString> requiredTitle(const TSectType &row, const QString &storedPath)
{
    // Ordinary rows, and required rows linked to another document, stand for nothing here; a blank
    // path counts as not linked yet.
    if (!row.vServ || (!row.vFilePath.trimmed().isEmpty() && !ContentsFill::samePath(row.vFilePath, storedPath)))
        return std::nullopt;
    QString title = row.vText.trimmed();
    if (title.endsWith(QLatin1Char('*')))
        title.chop(1);
    return title;
}

}

// A required section's row ("Реферат*", "Текстовая часть - введение*") is the place of the
// document's heading of that name ("Реферат", "Введение"), linked or not yet.
bool ContentsFill::rowTakes(const TSectType &row, const QString &text, const QString &storedPath)
{
    // Paths are compared as stored, with only the slashes unified, so an ordinary row without a
    // link takes no entry of a named document.
    if (!row.vServ)
        return samePath(row.vFilePath, storedPath) && sameText(row.vText, text);
    const std::optional<QString> title = requiredTitle(row, storedPath);
    // The part after the last " - " also counts: "Текстовая часть - введение" yields "введение",
    // which equals the heading "Введение".
    return title && (sameText(*title, text) || sameText(title->section(QStringLiteral(" - "), -1), text));
}

bool ContentsFill::titleBeginsWith(const TSectType &row, const QString &text, const QString &storedPath)
{
    const std::optional<QString> title = requiredTitle(row, storedPath);
    if (!title)
        return false;
    const QString words = comparable(text);
    const QString whole = comparable(*title);
    // The prefix must end at a space or a comma in the title. "Содержание" begins "содержание
    // текстовой части", but "Содерж" does not. A title equal to the words is left to rowTakes.
    return !words.isEmpty() && whole.size() > words.size() && whole.startsWith(words)
        && (whole.at(words.size()) == QLatin1Char(' ') || whole.at(words.size()) == QLatin1Char(','));
}

int ContentsFill::rowOf(const TVSection &list, const ContentsEntry &entry, const QString &storedPath, const QList<ContentsEntry> &reading)
{
    // A required row that another entry of the reading names in full belongs to that entry, never
    // to this one by prefix.
    const auto takenByAnother = [&](const TSectType &sect) {
        return std::any_of(reading.cbegin(), reading.cend(),
                           [&](const ContentsEntry &other) { return rowTakes(sect, other.text, storedPath); });
    };
    int begun = -1;
    int begunCount = 0;
    for (int row = 0; row < list.ItemCount(); ++row) {
        const TSectType &sect = list.FSects().at(row);
        if (rowTakes(sect, entry.text, storedPath))
            return row;
        if (titleBeginsWith(sect, entry.text, storedPath) && !takenByAnother(sect)) {
            begun = row;
            ++begunCount;
        }
    }
    // Two or more rows begun by the words are ambiguous, so the entry comes in as a new row.
    return begunCount == 1 ? begun : -1;
}

bool ContentsFill::sameText(const QString &a, const QString &b)
{
    return comparable(a) == comparable(b);
}

void ContentsFill::bringUpToDate(TVSection &list, int row, const ContentsEntry &entry, const QString &storedPath)
{
    // The row is copied, not referenced, because the edits below change it and the page test needs
    // its old values.
    const TSectType sect = list.FSects().at(row);
    if (sect.vFilePath.trimmed().isEmpty())
        list.RichEditChange(row, TVSection::FilePath, storedPath);
    const QString page = QString::number(entry.page);
    // With vPageNum "5", vFilePage "5" and entry page 7, both become "7"; a vPageNum of "12" set
    // by hand stays "12".
    if (sect.vPageNum.isEmpty() || sect.vPageNum == sect.vFilePage)
        list.RichEditChange(row, TVSection::PageNum, page);
    list.RichEditChange(row, TVSection::FilePage, page);
    list.RichEditChange(row, TVSection::Address, QString::number(entry.position));
}

bool ContentsFill::samePath(const QString &a, const QString &b)
{
    // Only backslashes become slashes; case and any other difference in spelling still count.
    QString left = a, right = b;
    return left.replace(QLatin1Char('\\'), QLatin1Char('/')) == right.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QList<ContentsEntry> ContentsFill::entriesFor(const QString &listPrefix, const QList<ContentsEntry> &entries)
{
    const ContentsEntry::List wanted = listPrefix == QLatin1String("I")   ? ContentsEntry::List::Illustrations
                                       : listPrefix == QLatin1String("T") ? ContentsEntry::List::Tables
                                                                          : ContentsEntry::List::Sections;
    QList<ContentsEntry> taken;
    for (const ContentsEntry &entry : entries) {
        if (entry.list == wanted)
            taken.append(entry);
    }
    return taken;
}

ContentsFill::Outcome ContentsFill::apply(TVSection &list, const QList<ContentsEntry> &entries, const QString &storedPath,
                                          const QList<ContentsEntry> &reading)
{
    Outcome outcome;
    const int currentBefore = list.ItemIndex();
    QList<SectionUndo::KeptRow> changedBefore;
    QList<TSectType> added;
    for (const ContentsEntry &entry : entries) {
        const int row = rowOf(list, entry, storedPath, reading.isEmpty() ? entries : reading);
        if (row < 0) {
            added.append(newRow(entry, storedPath));
            continue;
        }
        const quint32 key = list.RowState(row).key;
        // A row that several entries update keeps only its state from before the first change, for
        // undo.
        if (std::none_of(changedBefore.cbegin(), changedBefore.cend(), [key](const auto &kept) { return kept.first == key; }))
            changedBefore.append({key, list.FSects().at(row)});
        bringUpToDate(list, row, entry, storedPath);
        ++outcome.updated;
    }
    // This is taken before insertion: the rows go after the current one, or start at 0 in an empty
    // list.
    const int first = list.ItemCount() == 0 ? 0 : list.ItemIndex() + 1;
    list.InsertRowsAfter(added);
    QList<quint32> inserted;
    for (int row = first; row < first + added.size(); ++row)
        inserted.append(list.RowState(row).key);
    outcome.added = int(added.size());
    // The first added row becomes current; currentBefore lets the undo restore the previous one.
    if (!added.isEmpty())
        list.setItemIndex(first);
    outcome.undo = SectionUndo::filledRows(list, currentBefore, inserted, changedBefore);
    return outcome;
}
