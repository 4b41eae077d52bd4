#pragma once

#include <QString>

// What kind of report file a path names, by its ending, for each place that asks. The
// places answer differently on purpose (case, how the ending is cut, which endings), and
// every rule keeps its own answer; only the lists of endings are shared.
class ReportFileKinds
{
public:
    enum class PrintKind { Text, Workbook, Picture, NotPrintable };
    enum class OfficeWindow { None, Writer, Calc };
    enum class PictureKind { None, Tiff, Jpeg, Png, Bmp, Gif, Ico };

    // Opening a linked row. The ending is the stored path's last four characters without
    // a leading dot, compared with case: "a.DOCX" opens in none of them.
    static bool opensInWordProcessor(const QString &storedPath);
    static bool opensInSpreadsheet(const QString &storedPath);
    static bool opensInViewer(const QString &storedPath);

    // A text or a workbook the office shows, by the suffix, case ignored: the viewer
    // keeps no page for it.
    static bool isOfficeDocument(const QString &path);

    // Which office converts the file for the print version, by the end of the name, with
    // case; an ending alone is no name for a picture or a ".docx" or ".xlsx".
    static PrintKind printKind(const QString &fileName);

    // The kind of scanned picture the name promises, by the suffix, case ignored: the
    // viewer decodes these kinds only, and only when the content is of the same kind.
    static PictureKind pictureKind(const QString &path);

    // A Word document, whose positions are read from the file itself (suffix, case ignored).
    static bool readsAsWordFile(const QString &path);
    // A text document whose headings and captions can be read (suffix, case ignored).
    static bool isTextDocument(const QString &path);
    // A workbook whose sheets the office reads (suffix, case ignored).
    static bool isWorkbook(const QString &path);
    // A PDF, whose pages poppler counts (suffix, case ignored).
    static bool isPdf(const QString &path);

    // The office component whose window shows the file: by the text after the name's last
    // dot, with case, where ".xls…" and ".doc…" count as a prefix.
    static OfficeWindow officeWindowFor(const QString &fileName);

    // Whether opening the file would run it: an executable file, a desktop entry, a script
    // or an installer, by its permissions or its ending (case ignored).
    static bool runsAsProgram(const QString &absolutePath);
};
