#include "dialogs/memorygrid.h"

#include "model/memorytable.h"

#include <QHeaderView>
#include <QIdentityProxyModel>

namespace {

// Shows the grid titles of the table instead of its field names.
class GridTitles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return sourceModel()->headerData(section, orientation, MemoryTable::TitleRole);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

}

MemoryGrid::MemoryGrid(QWidget *parent) : QTableView(parent), m_titles(new GridTitles(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void MemoryGrid::setTable(MemoryTable *table)
{
    m_table = table;
    m_titles->setSourceModel(table);
    setModel(m_titles);
    for (int c = 0; c < table->columns().size(); ++c)
        setColumnHidden(c, !table->columns()[c].visible);
}

int MemoryGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MemoryGrid::setCurrentRow(int row)
{
    if (row < 0 || !m_table || row >= m_table->rowCount())
        return;
    int column = 0;
    while (column < m_table->columnCount() && isColumnHidden(column))
        ++column;
    setCurrentIndex(model()->index(row, column));
}

QModelIndex MemoryGrid::tableIndex(int row, const QString &column) const
{
    return model()->index(row, m_table->column(column));
}
