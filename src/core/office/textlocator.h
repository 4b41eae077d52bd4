#pragma once

#include "office/textpositionsource.h"

#include <QString>

class TextLayout;

// What a place or a text in a document comes to.
struct LocateResult
{
    enum class Outcome { Found, NotFound, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    qint64 position = 0; // Word's position
    qint64 page = 0;     // as the office lays the document out
    QString text;        // the rest of the paragraph from the position, as shown
    QString message;     // why nothing was found or read

    bool found() const { return outcome == Outcome::Found; }
};

// Finds places of a text document by Word's positions, with their pages laid out by the
// office of the program's own.
class TextLocator
{
public:
    explicit TextLocator(TextLayout &layout) : m_layout(layout) {}

    LocateResult atPosition(const QString &path, qint64 position);
    // The first paragraph whose text contains the given one, ignoring case.
    LocateResult findText(const QString &path, const QString &text);

private:
    std::optional<TextPositions> read(const QString &path, LocateResult &result);
    void describe(const QString &path, const TextPositions &positions, qint64 position, LocateResult &result);

    TextLayout &m_layout;
    TextPositionSource m_source;
};
