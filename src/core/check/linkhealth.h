#pragma once

#include "model/contentsentry.h"
#include "model/termodeltype.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class PageCounter;
class TextLayout;
class WorkbookSheets;

// A link that no longer points where it says, or a report file no row links.
struct LinkFinding
{
    enum class Kind {
        PageBeyondFile,   // the row's page (a workbook's sheet) is not in its file
        TextMoved,        // the row's text is not at its position
        CellRangeMissing, // the workbook's sheet has no such range
        Unreadable,       // the file could not be read, so its links were not checked
        UnlinkedFile,     // a file of the report that no row links
    };
    Kind kind = Kind::PageBeyondFile;
    QString text;
    // A row's finding: the list and the row; a file's finding has row -1.
    ContentsEntry::List list = ContentsEntry::List::Sections;
    int row = -1;
    QString file; // the absolute path of the file concerned

    bool operator==(const LinkFinding &) const = default;
};

struct LinkHealthResult
{
    QList<LinkFinding> findings; // rows' findings in the order of the lists, then the files'
    bool cancelled = false;      // then without findings
};

// Checks that every linked row still points where it says: its page lies within its file,
// its text stands at its position, its workbook has its sheet and range; and that every
// file of the report is linked by some row. Each linked file is read once, however many
// rows link it. Files that are missing or lie outside the report are the statement's
// findings and are passed over here. A folder with several descriptions holds files that
// the others link: each description is checked on its own.
class LinkHealth
{
public:
    // What reads the files; a reader not given leaves its kind of file unchecked.
    struct Readers
    {
        TextLayout *layout = nullptr;        // text documents, laid out in the office
        WorkbookSheets *workbooks = nullptr; // workbooks' sheets
        PageCounter *pdfPages = nullptr;
        PageCounter *imagePages = nullptr;   // pictures of one or more pages
    };
    // Set from any thread, it stops the check before the next file.
    using Cancel = std::shared_ptr<const std::atomic_bool>;
    // Called before each linked file is read: how many were read, of how many, and which;
    // then once more with an empty name, before the report's folder is walked.
    using Progress = std::function<void(int done, int total, const QString &file)>;

    explicit LinkHealth(const Readers &readers) : m_readers(readers) {}

    LinkHealthResult run(const TERModelType &model, const QString &descriptionDirectory, const Progress &progress = {},
                         const Cancel &cancel = {});

    // A short name of the kind for machine-read output: "page", "text", "range",
    // "unreadable", "unlinked".
    static QString kindName(LinkFinding::Kind kind);
    // The kind as a caption for people.
    static QString kindCaption(LinkFinding::Kind kind);
    static const QList<LinkFinding::Kind> &kinds();

    // Texts are the same for the check ignoring case, white space and soft hyphens.
    static QString comparable(const QString &text);

private:
    struct LinkedRow;
    struct LinkedFile;
    void checkFile(const LinkedFile &file, QList<LinkFinding> &findings);
    void checkText(const LinkedFile &file, QList<LinkFinding> &findings);
    void checkPages(const LinkedFile &file, int pages, QList<LinkFinding> &findings);
    void checkWorkbook(const LinkedFile &file, QList<LinkFinding> &findings);
    void stopIfCancelled() const;

    Readers m_readers;
    Cancel m_cancel;
};
