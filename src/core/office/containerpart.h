#pragma once

#include <QByteArray>
#include <QString>

// One part of a document's container (a zip member, a compound file's stream), or why
// it could not be read.
struct ContainerPart
{
    QByteArray data;
    QString message; // empty on success; Russian, to follow "…: "
    bool missing = false; // the container is whole but has no part of that name

    bool ok() const { return message.isEmpty(); }
};
