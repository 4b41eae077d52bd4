#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemModel;

// Decimal text of a 32-bit integer held by the variant; "0" for anything else.
QString IntVariantText(const QVariant &value);

// A count as its box and the file show it: 0 stands for no value and is shown empty.
QString NumberOrEmpty(int value);

// The first character of the text, or empty text.
QString InitialOf(const QString &text);

// Sets the "ID" column of every row to 1, 2, 3, ... in table order.
void RenumberIDs(QAbstractItemModel &table);
