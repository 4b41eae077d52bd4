/*
 * Keeps rows of QVariant cells, one cell for each column fixed at construction, and serves them to
 * views as a flat table. Cells are written only through setData, which setValue reaches by column
 * name. Each such write either emits dataChanged for its one cell or, with equal-write skipping
 * on, is dropped. Row insertion, removal and clearing are wrapped in the model's begin/end
 * notifications.
 */
#include "model/memorytable.h"

MemoryTable::MemoryTable(QList<MemoryColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int MemoryTable::rowCount(const QModelIndex &parent) const
{
    // Flat table: an index with a parent has no rows, and the top level counts the stored rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MemoryTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MemoryTable::data(const QModelIndex &index, int role) const
{
    // Only the row is range-checked; the column is trusted to lie in the table, as it does for
    // indexes made by this model's index().
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[index.row()][index.column()];
    // Long texts are kept in full; the grid shows them cut, the hint in full.
    if (role == Qt::ToolTipRole && m_rows[index.row()][index.column()].typeId() == QMetaType::QString)
        return m_rows[index.row()][index.column()];
    return {};
}

bool MemoryTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    QVariant &cell = m_rows[index.row()][index.column()];
    // The type check makes an int 1 and a string "1" differ, and an invalid value is always
    // written, so clearing a cell still signals; a skipped write still reports success.
    if (m_skipsEqualWrites && value.isValid() && cell.typeId() == value.typeId() && cell == value)
        return true;
    cell = value;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags MemoryTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_columns[index.column()].editable)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant MemoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].name;
    if (role == TitleRole)
        return m_columns[section].title;
    return {};
}

int MemoryTable::column(const QString &name) const
{
    // Linear search; with duplicate names the first column wins, and an unknown name gives -1.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name == name)
            return i;
    }
    return -1;
}

QVariant MemoryTable::value(int row, const QString &name) const
{
    const int c = column(name);
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows[row][c];
}

void MemoryTable::setValue(int row, const QString &name, const QVariant &value)
{
    const int c = column(name);
    // An out-of-range row gives an invalid index, so setData refuses it and nothing happens.
    if (c >= 0)
        setData(index(row, c), value);
}

int MemoryTable::appendRow(const QVariantMap &values)
{
    insertRowAt(int(m_rows.size()), values);
    return int(m_rows.size()) - 1;
}

void MemoryTable::insertRowAt(int row, const QVariantMap &values)
{
    // Cells start invalid, and keys that name no column are ignored; the row itself is not checked
    // and must lie in 0..rowCount.
    QList<QVariant> cells(m_columns.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int c = column(it.key());
        if (c >= 0)
            cells[c] = it.value();
    }
    beginInsertRows({}, row, row);
    m_rows.insert(row, cells);
    endInsertRows();
}

void MemoryTable::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void MemoryTable::clear()
{
    // A model reset rather than a row removal; the columns stay.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}
