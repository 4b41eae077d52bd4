/*
 * Swaps the display role of horizontal headers for MemoryTable::TitleRole and leaves every other
 * header and role to the base proxy.
 */
#include "app/columntitlesproxy.h"

#include "model/memorytable.h"

QVariant ColumnTitlesProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && sourceModel())
        return sourceModel()->headerData(section, orientation, MemoryTable::TitleRole);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
