#pragma once

#include <QTableView>

class MemoryTable;

// A grid over an in-memory table: the table's titles, its hidden columns
// hidden, whole rows selected. Rows are 0-based; -1 is "no current row".
class MemoryGrid : public QTableView
{
    Q_OBJECT

public:
    explicit MemoryGrid(QWidget *parent = nullptr);

    void setTable(MemoryTable *table);
    MemoryTable *table() const { return m_table; }

    int currentRow() const { return currentRowOf(this); }
    void setCurrentRow(int row) { selectRow(this, row); }
    QModelIndex tableIndex(int row, const QString &column) const;

    // The same for any grid: shows the table with its titles and hidden columns.
    static void bind(QTableView *view, MemoryTable *table);
    static int currentRowOf(const QTableView *view);
    static void selectRow(QTableView *view, int row);

private:
    MemoryTable *m_table = nullptr;
};
