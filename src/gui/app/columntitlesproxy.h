#pragma once

#include <QIdentityProxyModel>

// Shows an in-memory table under its column titles (MemoryTable::TitleRole); the table
// itself keeps its field names as headers, which RenumberIDs and the other table helpers look up.
class ColumnTitlesProxy : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
