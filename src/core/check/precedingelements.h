#pragma once

#include <QtGlobal>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// What comes before an element in its document, in document order.
struct PrecedingElements
{
    qsizetype sameName = 0;  // elements of the element's name
    bool markupFree = true;  // no comment, CDATA section, processing instruction or DTD
    bool valid = false;      // false when the element belongs to no document

    // Counts over the subtrees that precede the element. The tree is walked by
    // several cursors in turn, so that a large document is not read one cache
    // miss after another.
    // With an ancestor given, only what lies inside that ancestor is counted.
    static PrecedingElements of(xmlNodePtr element, xmlNodePtr withinAncestor = nullptr);

    // The count from the top of the document, given up (not valid) once more
    // than maxNodes nodes precede the element: cheap for an element near the start.
    static PrecedingElements nearStart(xmlNodePtr element, int maxNodes);
};
