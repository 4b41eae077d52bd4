/*
 * Reads a node's value; the two functions differ only in what empty text becomes.
 */
#include "xml/nodevalues.h"

QString NodeValueOrEmpty(XmlNode node)
{
    return node.value();
}

QString NodeValueOrZero(XmlNode node)
{
    const QString value = node.value();
    return value.isEmpty() ? QStringLiteral("0") : value;
}
