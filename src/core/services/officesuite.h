#pragma once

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
    qint64 start = 0; // character offsets in the body text
    qint64 end = 0;
    qint64 page = 0;  // page of the selection's end
    qint64 line = 0;  // line of its first character, for the log only
};

// Where the selection of the front spreadsheet is.
struct CalcSelection
{
    QString bookName;      // file name, or the title of a document never saved
    QString bookDirectory; // empty for a document never saved
    QString sheet;
    QString address;       // "$B$4", "$A$1:$C$9"
};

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
    virtual qint64 writerCharacterCount(const QString &path) = 0;
    virtual void writerSelectOffset(const QString &path, qint64 offset) = 0;
    // Activates the sheet and, when the address is not empty, selects that range.
    virtual void calcSelect(const QString &path, const QString &sheet, const QString &address) = 0;
    virtual void bringToFront(const QString &path) = 0;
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
    qint64 writerCharacterCount(const QString &) override { fail(); }
    void writerSelectOffset(const QString &, qint64) override { fail(); }
    void calcSelect(const QString &, const QString &, const QString &) override { fail(); }
    void bringToFront(const QString &) override { fail(); }

private:
    [[noreturn]] void fail() { throw OfficeCallError("built without the office"); }
};
