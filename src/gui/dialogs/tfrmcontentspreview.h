#pragma once

#include "model/contentsentry.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

// The entries a document gives a list, shown before they are added: level, number, text
// and page, each ticked; the user unticks those the list is not to take.
class TfrmContentsPreview : public QDialog
{
    Q_OBJECT

public:
    // rows: for each entry the list's row it brings up to date (its text shown), or an empty
    // text for an entry that comes as a new row.
    TfrmContentsPreview(const QString &documentName, const QList<ContentsEntry> &entries, const QStringList &rows, QWidget *parent = nullptr);

    // The ticked entries, in document order.
    QList<ContentsEntry> chosen() const;
    void setTicked(int entry, bool ticked);

private:
    QList<ContentsEntry> m_entries;
    QTreeWidget *m_view;
};
