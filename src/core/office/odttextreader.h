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
        // The body's text without its line ends, note numbers included: the office's body
        // text without its line ends must be the same before the parts are trusted.
        QString shownText;
        QString message; // why the file was not read
    };

    static Result read(const QString &path);
    // The same from the file's parts: content.xml and, where there is one, styles.xml.
    static Result readParts(const QByteArray &content, const QByteArray &styles);

    // A text without its line ends, as shownText is compared.
    static QString withoutLineEnds(QString text);
};
