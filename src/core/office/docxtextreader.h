#pragma once

#include "office/wordtextreader.h"

class ZipArchive;

// The main text of a .docx (or .docm) in Word's positions, from word/document.xml: the
// body's paragraphs and tables in order, with the characters Word counts for fields,
// breaks, objects and note references. Text boxes are stories of their own and are
// left out. A failure's message is the reason alone.
class DocxTextReader
{
public:
    static WordTextResult read(ZipArchive &archive);
};
