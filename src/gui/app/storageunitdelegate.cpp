#include "app/storageunitdelegate.h"

#include "app/storageunitsgroup.h"
#include "model/valuelists.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

QWidget *StorageUnitDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.column() == StorageUnitsGroup::TypeColumn) {
        auto *kinds = new QComboBox(parent);
        kinds->addItems(ValueLists::storageUnitKinds());
        return kinds;
    }
    auto *count = new QLineEdit(parent);
    count->setValidator(new QIntValidator(count));
    return count;
}

void StorageUnitDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *kinds = qobject_cast<QComboBox *>(editor)) {
        kinds->setCurrentIndex(index.siblingAtColumn(StorageUnitsGroup::KindColumn).data().toInt());
        return;
    }
    if (auto *count = qobject_cast<QLineEdit *>(editor))
        count->setText(index.data(Qt::EditRole).toString());
}

void StorageUnitDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *kinds = qobject_cast<QComboBox *>(editor)) {
        const int kind = qMax(0, kinds->currentIndex());
        model->setData(index.siblingAtColumn(StorageUnitsGroup::KindColumn), kind);
        model->setData(index, ValueLists::storageUnitKinds().value(kind));
        return;
    }
    if (auto *count = qobject_cast<QLineEdit *>(editor)) {
        bool ok = false;
        const int number = count->text().toInt(&ok);
        const QVariant value = ok ? QVariant(number) : QVariant();
        // A cell left as it was is no change (a blank cell would otherwise be stored again).
        if (index.data(Qt::EditRole) != value)
            model->setData(index, value);
    }
}
