#pragma once

#include "xml/xmlnode.h"

#include <QString>

// The node's value; empty text when the node is absent.
QString NodeValueOrEmpty(XmlNode node);

// The node's value; "0" when the node is absent or its value is empty.
QString NodeValueOrZero(XmlNode node);
