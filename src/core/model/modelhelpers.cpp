/*
 * Small text and table helpers shared by the models: variant and count formatting, a text's
 * initial, and renumbering of a table's "ID" column, which is found through its header.
 */
#include "model/modelhelpers.h"

#include <QAbstractItemModel>

QString IntVariantText(const QVariant &value)
{
    // Only a variant of exact type Int counts; a qlonglong or the string "5" gives "0".
    if (value.typeId() != QMetaType::Int)
        return QStringLiteral("0");
    return QString::number(value.toInt());
}

QString InitialOf(const QString &text)
{
    return text.left(1);
}

static int idColumn(const QAbstractItemModel &table)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.headerData(column, Qt::Horizontal).toString() == QLatin1String("ID"))
            return column;
    }
    return -1;
}

void RenumberIDs(QAbstractItemModel &table)
{
    const int column = idColumn(table);
    if (column < 0)
        return;
    // Each row goes through setData, so a MemoryTable emits one dataChanged per renumbered row
    // unless equal writes are skipped.
    for (int row = 0; row < table.rowCount(); ++row)
        table.setData(table.index(row, column), row + 1);
}

QString NumberOrEmpty(int value)
{
    return value == 0 ? QString() : QString::number(value);
}
