#pragma once

#include "office/textpositions.h"

#include <QString>

class QIODevice;

// A document's main text as Word counts it, or why it could not be read.
struct WordTextResult
{
    bool ok = false;
    TextPositions positions;
    QString message; // Russian, empty on success
};

// Reads the main text of a Word document (.doc, or .docx/.docm), telling the format by
// the file's first bytes, not by its name.
class WordTextReader
{
public:
    static WordTextResult read(const QString &path);
    // The same for bytes already open; name is what messages call the document.
    static WordTextResult read(QIODevice &device, const QString &name);

    // What a part reader returns: the text, or the reason alone (the reader adds the frame).
    static WordTextResult failure(const QString &reason);
};
