#pragma once

#include <QIdentityProxyModel>
#include <QStringList>

// Shows an in-memory table under its column titles; the table itself keeps its field
// names as headers, which RenumberIDs and the other table helpers look up.
class ColumnTitlesProxy : public QIdentityProxyModel
{
    Q_OBJECT

public:
    ColumnTitlesProxy(const QStringList &titles, QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
};
