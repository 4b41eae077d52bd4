#pragma once

#include "xml/descriptiondocument.h"

#include <QByteArray>
#include <QString>

namespace CheckFixtures {

// The full test description as the writer produces it: one line after the
// declaration, or indented one element per line.
QByteArray validDescription(bool indented);

DescriptionDocument parseDescription(const QByteArray &bytes, const QString &path = {});

QString schemaPath();

// bytes with the first occurrence of from replaced by to; fails the test when absent.
QByteArray replaceFirst(const QByteArray &bytes, const QByteArray &from, const QByteArray &to);

// 1-based line and column (UTF-16 units) of the first occurrence of marker.
struct Place
{
    int line = 0;
    int column = 0;
};
Place placeOf(const QByteArray &bytes, const QByteArray &marker);

}
