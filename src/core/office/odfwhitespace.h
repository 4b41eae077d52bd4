#pragma once

#include <QString>
#include <QStringView>

// Character data of a paragraph as the office reads it: a run of spaces, tabs and line
// ends is one space, none at the start of a paragraph or after another such space.
class OdfWhitespace
{
public:
    // skipSpace: true at a paragraph's start and after a space; left as the data ends.
    static QString collapse(QStringView characters, bool &skipSpace)
    {
        QString kept;
        kept.reserve(characters.size());
        for (const QChar each : characters) {
            if (each == QLatin1Char(' ') || each == QLatin1Char('\t') || each == QLatin1Char('\n') || each == QLatin1Char('\r')) {
                if (!skipSpace)
                    kept.append(QLatin1Char(' '));
                skipSpace = true;
            } else {
                kept.append(each);
                skipSpace = false;
            }
        }
        return kept;
    }
};
