/*
 * Shows a MemoryTable in a QTableView through a proxy that takes the horizontal header labels from
 * the table's TitleRole. It also selects whole rows one at a time and hides the columns the table
 * marks invisible. The static helpers work on any table view; the members apply them to the grid
 * itself.
 */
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

MemoryGrid::MemoryGrid(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void MemoryGrid::setTable(MemoryTable *table)
{
    m_table = table;
    bind(this, table);
}

void MemoryGrid::bind(QTableView *view, MemoryTable *table)
{
    // The view owns the new proxy. An old model is deleted only if the view owned it, as a proxy
    // from an earlier bind does; a model owned elsewhere is left alone.
    auto *titles = new GridTitles(view);
    titles->setSourceModel(table);
    QAbstractItemModel *old = view->model();
    view->setModel(titles);
    if (old && old->parent() == view)
        old->deleteLater();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setTextElideMode(Qt::ElideRight);
    view->verticalHeader()->hide();
    // Visibility is read once here, so later changes to a column's visible flag show only after
    // another bind.
    for (int c = 0; c < table->columns().size(); ++c)
        view->setColumnHidden(c, !table->columns()[c].visible);
}

int MemoryGrid::currentRowOf(const QTableView *view)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MemoryGrid::selectRow(QTableView *view, int row)
{
    QAbstractItemModel *model = view->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // The current cell goes to the first visible column. If every column is hidden, column equals
    // columnCount and the index is invalid.
    int column = 0;
    while (column < model->columnCount() && view->isColumnHidden(column))
        ++column;
    view->setCurrentIndex(model->index(row, column));
}

QModelIndex MemoryGrid::tableIndex(int row, const QString &column) const
{
    // setTable must have been called first, since m_table starts null.
    return model()->index(row, m_table->column(column));
}
