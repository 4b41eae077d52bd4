#pragma once

#include "content/sectionundo.h"
#include "model/contentsentry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TVSection;

// "Обновить по документам": the rows of a list linked to text documents take the page and
// position their text has in the document now (a required section's row, the heading of
// its name); rows whose text the document no longer holds as a heading or caption are
// reported and left as they are.
class ContentsRefresh
{
public:
    struct Missing
    {
        int row = 0;
        QString text;
        QString path;   // as the row stores it
        QString reason; // the document's own message, or that the text is not there
    };
    struct Outcome
    {
        int updated = 0;
        QList<Missing> missing;
        std::optional<SectionUndo> undo; // the whole refresh as one step
    };

    // The text documents the list's rows link to, as stored, each once, in the rows' order.
    static QStringList documentsOf(const TVSection &list);
    // contents: each document's reading, by its stored path.
    static Outcome apply(TVSection &list, const QHash<QString, ContentsResult> &contents);
};
