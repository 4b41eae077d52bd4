#pragma once

#include "services/officesuite.h"

#include <QList>
#include <QString>

// The body of an .odt as the office reads it into pieces (OfficeSuite::writerTextParts),
// read from the file's content.xml instead of piece by piece over the office's bridge,
// which a long document makes slow. Anything it does not know for sure (tracked changes,
// hidden text, an element it has no rule for) makes it give up, so that the caller asks
// the office.
class OdtTextReader
{
public:
    struct Result
    {
        bool ok = false;
        QList<WriterTextPart> parts;
        // The characters of the body text that the office's body text must show as well,
        // note numbers included; compared before the parts are trusted.
        QString comparable;
        QString message; // why the file was not read
    };

    static Result read(const QString &path);

    // The characters of a text that count in the comparison: no white space, control,
    // format or private-use character.
    static QString comparableOf(const QString &text);
};
