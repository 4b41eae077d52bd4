#pragma once

#include "services/watchstart.h"

#include <QList>
#include <QString>

#include <stdexcept>

// A call into the office failed: an error raised there, a document gone, an office that
// died or did not answer within its time limit.
class OfficeCallError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the selection of the front text document is.
struct WriterSelection
{
    QString textBefore; // the body text before the selection's start (see writerBodyText)
    qint64 start = 0;   // offsets into the body text
    qint64 end = 0;
    qint64 page = 0;    // page of the selection's end
    qint64 line = 0;    // line of its first character, for the log only
};

// A piece of a text document as the office reads it: what Word's positions are counted
// from where the document is not Word's own.
struct WriterTextPart
{
    enum class Kind {
        Text,           // text: the characters
        Field,          // text: the shown result; code: Word's code for such a field, if any
        ParagraphEnd,
        CellEnd,        // the end of a table cell's last paragraph
        RowEnd,
        PageBreak,      // a break before the next paragraph
        Object,         // a picture or object in the line
        NoteMark,       // a footnote or endnote reference
    };
    Kind kind = Kind::Text;
    QString text;
    QString code;

    bool operator==(const WriterTextPart &) const = default;
};

// Where the selection of the front spreadsheet is.
struct CalcSelection
{
    QString bookName;      // file name, or the title of a document never saved
    QString bookDirectory; // empty for a document never saved
    QString sheet;
    QString address;       // "$B$4", "$A$1:$C$9"
};

// The selection of one document, read after the office reported that it changed.
struct DocumentSelection
{
    enum class Kind { Other, Writer, Calc };
    Kind kind = Kind::Other;
    QString path;            // Writer: the document's file, empty when never saved
    WriterSelection writer;
    CalcSelection calc;
    QString text;            // Writer: the selected text; Calc: the text of the top-left cell
    bool editorsOwn = false; // the place one of the editor's own calls left the document in
};

class OfficeSelectionListener;

// The office suite the report's documents live in: the user's running office, reached
// from outside. Every call has a time limit; the reading and selecting calls throw
// OfficeCallError when the office call fails.
class OfficeSuite
{
public:
    virtual ~OfficeSuite() = default;

    // Built without the office's development kit, the features say so in this text.
    virtual bool available() const = 0;
    virtual QString unavailableReason() const = 0;

    // Connects to the user's running office, starting one when none runs.
    virtual bool connect() = 0;

    // The front document, as the user left it.
    virtual void disableAlerts() = 0;
    virtual WriterSelection writerSelection() = 0;
    virtual QString writerSelectedText() = 0;
    virtual QString writerDocumentPath() = 0; // empty for a document never saved
    virtual QString calcTopLeftCellText() = 0;
    virtual CalcSelection calcSelection() = 0;

    // A document by its full path: open in the office, loaded into it, moved to a place.
    virtual bool isDocumentOpen(const QString &path) = 0;
    virtual bool loadDocument(const QString &path) = 0;
    // The body text as the office reads it: every paragraph, table cells' paragraphs
    // included, followed by "\n" (the last one not), fields as their shown text.
    virtual QString writerBodyText(const QString &path) = 0;
    virtual QList<WriterTextPart> writerTextParts(const QString &path) = 0;
    // Puts the view cursor at an offset into the body text, in a table cell too.
    virtual void writerSelectOffset(const QString &path, qint64 offset) = 0;
    // Puts the view cursor at the start of a page of the office's layout, counted from 1.
    virtual void writerShowPage(const QString &path, int page) = 0;
    // Activates the sheet and, when the address is not empty, selects that range.
    virtual void calcSelect(const QString &path, const QString &sheet, const QString &address) = 0;
    virtual void bringToFront(const QString &path) = 0;

    // Reports the selection changes the user makes in the office's Writer and Calc
    // documents, those opened later included, to the listener on the GUI thread, until
    // stopped. The office may report a change the editor's own call made late, with the
    // user's next one: the place it left is marked editorsOwn when read. It starts wherever the
    // office can be reached: it is attached to the office at once when one runs, or as soon
    // as one does. The reason says why it cannot start.
    virtual WatchStart watchSelections(OfficeSelectionListener *listener) = 0;
    virtual void stopWatchingSelections() = 0;
    // Whether the watch is attached to the office now, so that the office reports its clicks itself.
    virtual bool selectionsWatched() const = 0;
    // The selection of a document the watch reported.
    virtual DocumentSelection documentSelection(quint64 document) = 0;
};

// Stands in where the program was built without the office's development kit.
class UnavailableOfficeSuite : public OfficeSuite
{
public:
    bool available() const override { return false; }
    QString unavailableReason() const override
    {
        return QStringLiteral("Программа собрана без поддержки LibreOffice: связь с документами отчёта недоступна.");
    }
    bool connect() override { return false; }
    void disableAlerts() override { fail(); }
    WriterSelection writerSelection() override { fail(); }
    QString writerSelectedText() override { fail(); }
    QString writerDocumentPath() override { fail(); }
    QString calcTopLeftCellText() override { fail(); }
    CalcSelection calcSelection() override { fail(); }
    bool isDocumentOpen(const QString &) override { return false; }
    bool loadDocument(const QString &) override { fail(); }
    QString writerBodyText(const QString &) override { fail(); }
    QList<WriterTextPart> writerTextParts(const QString &) override { fail(); }
    void writerSelectOffset(const QString &, qint64) override { fail(); }
    void writerShowPage(const QString &, int) override { fail(); }
    void calcSelect(const QString &, const QString &, const QString &) override { fail(); }
    void bringToFront(const QString &) override { fail(); }
    WatchStart watchSelections(OfficeSelectionListener *) override { return {false, unavailableReason()}; }
    void stopWatchingSelections() override {}
    bool selectionsWatched() const override { return false; }
    DocumentSelection documentSelection(quint64) override { fail(); }

private:
    [[noreturn]] void fail() { throw OfficeCallError("built without the office"); }
};
