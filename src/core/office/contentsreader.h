#pragma once

#include "model/contentsentry.h"
#include "office/textpositionsource.h"
#include "services/textlayout.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

// Reads the headings, figure captions and table captions of a report's text documents,
// each with its page (the office's layout) and its position (Word's count).
class ContentsReader
{
public:
    explicit ContentsReader(TextLayout &layout) : m_layout(layout) {}

    // cancel: set from any thread, it stops the reading at the next paragraph.
    using Cancel = std::shared_ptr<const std::atomic_bool>;
    ContentsResult read(const QString &path, const Cancel &cancel = {});

    // The entry a paragraph makes, if any: a heading of outline level 1 to 5, or a
    // paragraph that starts with a caption's word and number or holds a number range
    // field of figures or tables. Paragraphs of indexes make none.
    static std::optional<ContentsEntry> entryOf(const DocumentParagraph &paragraph);

    static QString listName(ContentsEntry::List list);

private:
    TextLayout &m_layout;
    TextPositionSource m_source;
};
