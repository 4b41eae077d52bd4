#pragma once

#include "content/sectionundo.h"
#include "model/contentsentry.h"
#include "model/tsecttype.h"

#include <QList>
#include <QString>

#include <optional>

class TVSection;

// Puts a document's headings or captions into a list. Each entry becomes a row linked to
// the document, its page and its position, inserted after the current row in document
// order; an entry whose text a row linked to the same document already has brings that
// row's link up to date instead of coming twice.
class ContentsFill
{
public:
    struct Outcome
    {
        int added = 0;
        int updated = 0;
        std::optional<SectionUndo> undo; // the whole fill as one step
    };

    // storedPath: the document as the rows store it, relative to the description; reading:
    // all the entries read from it, of which `entries` were ticked (see rowOf).
    static Outcome apply(TVSection &list, const QList<ContentsEntry> &entries, const QString &storedPath,
                         const QList<ContentsEntry> &reading = {});

    // The entries a list takes by its letter: the main list (C) headings, the
    // illustrations list (I) figure captions, the tables list (T) table captions.
    static QList<ContentsEntry> entriesFor(const QString &listPrefix, const QList<ContentsEntry> &entries);

    // Texts of a row and an entry are the same ignoring case, runs of white space and a
    // trailing period; paths the same with either kind of slash.
    static bool sameText(const QString &a, const QString &b);
    // The row takes the entry's page and position; its page in the report follows only
    // where it was the document's page (a document that does not start the report keeps
    // the report's own pages).
    // A row without a file takes the document's path.
    static void bringUpToDate(TVSection &list, int row, const ContentsEntry &entry, const QString &storedPath);
    // The row an entry would bring up to date, or -1 when it would come as a new row. A row
    // another entry of the same reading takes by its whole text is none of this entry's.
    static int rowOf(const TVSection &list, const ContentsEntry &entry, const QString &storedPath,
                     const QList<ContentsEntry> &reading = {});
    // Whether the row stands for a heading or caption of this text in the document: a row
    // of the same text linked to it, or a required section's row of that name.
    static bool rowTakes(const TSectType &row, const QString &text, const QString &storedPath);
    // Whether a required section's title, which names the kind of section, begins with the
    // heading's words ("Содержание" of "Содержание текстовой части*", "Копия геологического
    // задания" of "Копия геологического задания, контракта, договора*"). Taken where no row
    // takes the text itself and one title alone begins so.
    static bool titleBeginsWith(const TSectType &row, const QString &text, const QString &storedPath);
    static bool samePath(const QString &a, const QString &b);
};
