#pragma once

#include "office/wordtextreader.h"

class CompoundFile;

// The main text of a Word 97-2003 .doc: the FIB of the WordDocument stream, the piece
// table in the table stream, and the paragraph properties that tell row marks from cell
// marks. A failure's message is the reason alone.
class DocTextReader
{
public:
    static WordTextResult read(CompoundFile &file);
};
