#include "app/storageunitdelegate.h"

#include "app/int32digitsvalidator.h"
#include "model/storageunitstable.h"
#include "model/valuelists.h"

#include <QComboBox>
#include <QLineEdit>

QWidget *StorageUnitDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.column() == StorageUnitsTable::TypeColumn) {
        auto *kinds = new QComboBox(parent);
        kinds->addItems(ValueLists::storageUnitKinds());
        return kinds;
    }
    // Only what the 32-bit field holds can be typed: further digits are refused, so the
    // editor never holds a text it could not store.
    auto *count = new QLineEdit(parent);
    count->setValidator(new Int32DigitsValidator(count));
    return count;
}

void StorageUnitDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *kinds = qobject_cast<QComboBox *>(editor)) {
        kinds->setCurrentIndex(index.siblingAtColumn(StorageUnitsTable::KindColumn).data().toInt());
        return;
    }
    if (auto *count = qobject_cast<QLineEdit *>(editor))
        count->setText(index.data(Qt::EditRole).toString());
}

void StorageUnitDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *kinds = qobject_cast<QComboBox *>(editor)) {
        const int kind = qMax(0, kinds->currentIndex());
        model->setData(index.siblingAtColumn(StorageUnitsTable::KindColumn), kind);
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

QString StorageUnitDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Counts are shown as typed, without digit grouping.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    return QStyledItemDelegate::displayText(value, locale);
}
