#pragma once

#include <QString>

// One captured position: the file, page and place the user clicked, and what was selected.
struct TGetDocMessage
{
    QString DSectNum;  // section number split off the text
    QString DPageNum;  // page number split off the text's end
    QString DFilePath; // full path of the document
    QString DFilePage; // text document: page of the selection's end; spreadsheet: sheet name
    QString DFileLine; // text document: character offset of the selection's start; spreadsheet: address
    QString DStr;      // the captured text, cleaned, or the title part when split
    QString DLog;      // what was found in front and read, or what failed
    // 0 read, 1 the editor itself, 2 no connection, 3 a read failed, 4 another program,
    // 5 nothing to take: an office window whose selection the office's watch reports
    // itself, or the place the editor's own call left a document in
    qint32 DError = 4;
};
