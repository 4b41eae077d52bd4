#pragma once

#include "content/contentsrefresh.h"

#include <QDialog>
#include <QList>

class QLabel;
class QTreeWidget;

// The rows a refresh from the documents left as they were, with the reason; a double-click
// or Enter on one goes to that row of its list.
class TfrmContentsMissing : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmContentsMissing(QWidget *parent = nullptr);

    // listName: the list's tab caption; updated: how many rows took new places.
    void show(const QString &listName, int updated, const QList<ContentsRefresh::Missing> &lines);

signals:
    void rowActivated(int row);

private:
    QLabel *m_summary;
    QTreeWidget *m_view;
};
