#pragma once

#include <QString>

// The document window found for opening a file; each search overwrites it.
struct TOfficeDocPointer
{
    QString FileName;            // file name without directory
    QString FilePath;            // full path, for the office's own lookup
    QString MainWindowClassName; // window class of the office component, empty for other files
    bool OleObject = false;      // the office answered for the document; survives a new search
    bool IsEmpty = true;         // no matching window found yet
    bool IsExistAndNotConnect = false;
    quint64 DocWND = 0;
    quint64 MainWindowWND = 0;
};
