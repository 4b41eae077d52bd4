#pragma once

#include <QTableView>

class MemoryTable;
class QIdentityProxyModel;

// A grid over an in-memory table: the table's titles, its hidden columns
// hidden, whole rows selected. Rows are 0-based; -1 is "no current row".
class MemoryGrid : public QTableView
{
    Q_OBJECT

public:
    explicit MemoryGrid(QWidget *parent = nullptr);

    void setTable(MemoryTable *table);
    MemoryTable *table() const { return m_table; }

    int currentRow() const;
    void setCurrentRow(int row);
    QModelIndex tableIndex(int row, const QString &column) const;

private:
    MemoryTable *m_table = nullptr;
    QIdentityProxyModel *m_titles = nullptr;
};
