#include "app/columntitlesproxy.h"

ColumnTitlesProxy::ColumnTitlesProxy(const QStringList &titles, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_titles(titles)
{
}

QVariant ColumnTitlesProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
