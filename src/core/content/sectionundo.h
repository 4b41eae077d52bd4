#pragma once

#include "model/tsecttype.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class TVSection;

// An undo step of a section list: a deleted row, an inserted row, a captured text, a
// captured link or a fill from a document. A row or fill step is taken back on the list it
// came from; a capture on the current row of the list in front. Each recording gives no
// step on an empty list.
class SectionUndo
{
public:
    enum Kind { DeletedRow, InsertedRow, CapturedText, CapturedLink, FilledRows };
    using KeptRow = std::pair<quint32, TSectType>; // a row's key and its record

    // Before DeleteItem: the current row's index and record.
    static std::optional<SectionUndo> deletedRow(const TVSection &list);
    // After AddAfter: the inserted row itself, so that only it can be taken back.
    static std::optional<SectionUndo> insertedRow(const TVSection &list);
    // Before a captured text is applied: the current row's number, text and page.
    static std::optional<SectionUndo> capturedText(const TVSection &list);
    // Before a captured link is applied: the current row's path, file page and address.
    static std::optional<SectionUndo> capturedLink(const TVSection &list);
    // After a fill: the rows it inserted, by key, and the rows it changed as they were
    // before; none when it did neither. The current row before the fill is given.
    static std::optional<SectionUndo> filledRows(const TVSection &list, int currentBefore, const QList<quint32> &inserted,
                                                 const QList<KeptRow> &changedBefore);

    Kind kind() const { return m_kind; }
    // The deleted row's index, and the row as it was before the change.
    int index() const { return m_index; }
    const TSectType &row() const { return m_row; }

    // Takes the step back on the list in front; false while a row step waits for the
    // list it came from.
    bool takeBack(TVSection &list, const QString &descriptionDirectory = QString()) const;

    bool operator==(const SectionUndo &) const = default;

private:
    SectionUndo(Kind kind, const TVSection &list);
    void restoreCapture(TVSection &list, const QString &descriptionDirectory) const;
    void reinsertRow(TVSection &list) const;
    void removeInsertedRow(TVSection &list) const;
    void takeBackFill(TVSection &list) const;

    Kind m_kind;
    QString m_list; // the letter (C, I or T) of the list a row step belongs to
    int m_index = 0;
    quint32 m_key = 0; // the inserted row's own key
    TSectType m_row;
    QList<quint32> m_inserted;  // a fill's rows
    QList<KeptRow> m_changed;
};
