#pragma once

#include <QList>
#include <QString>

// A heading or a caption of a text document: a row one of the three lists can take.
struct ContentsEntry
{
    enum class List { Sections, Illustrations, Tables };
    List list = List::Sections;
    int level = 0;        // a heading's outline level less one; 0 for captions
    QString number;       // "2.1", "3", "А.1"; empty when the heading has none
    QString text;         // without the number
    qint64 page = 0;      // as the office lays the document out
    qint64 position = 0;  // Word's position of the paragraph's first character

    bool operator==(const ContentsEntry &) const = default;
};

// What reading a document's contents came to.
struct ContentsResult
{
    enum class Outcome { Found, Empty, Unreadable, Cancelled };
    Outcome outcome = Outcome::Unreadable;
    QList<ContentsEntry> entries; // in document order
    QString message;              // why there are none

    bool found() const { return outcome == Outcome::Found; }
};
