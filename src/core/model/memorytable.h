#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

// A column of an in-memory table: field name, grid title, shown in the grid,
// editable in the grid.
struct MemoryColumn
{
    QString name;
    QString title{};
    bool visible = true;
    bool editable = false;
};

// A small in-memory table of named columns behind a grid. The horizontal
// header gives the field names (RenumberIDs finds "ID" by it); the grid
// titles come with TitleRole.
class MemoryTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int TitleRole = Qt::UserRole + 1;

    explicit MemoryTable(QList<MemoryColumn> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Writing the value a cell already holds (same type and value) changes nothing and
    // says nothing, as a grid's item model does. Off unless asked for.
    void setSkipsEqualWrites(bool skips) { m_skipsEqualWrites = skips; }

    const QList<MemoryColumn> &columns() const { return m_columns; }
    int column(const QString &name) const;
    QVariant value(int row, const QString &name) const;
    void setValue(int row, const QString &name, const QVariant &value);

    // Appends a row with the given values (others empty); returns its index.
    int appendRow(const QVariantMap &values = {});
    void insertRowAt(int row, const QVariantMap &values);
    void removeRowAt(int row);
    void clear();

private:
    QList<MemoryColumn> m_columns;
    QList<QList<QVariant>> m_rows;
    bool m_skipsEqualWrites = false;
};
