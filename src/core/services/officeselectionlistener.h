#pragma once

#include <QtGlobal>

// Receives on the GUI thread what the office's selection watch reports. A document is
// named by a number the watch gives it; it keeps that number while it is open.
class OfficeSelectionListener
{
public:
    virtual ~OfficeSelectionListener() = default;
    // The user changed the selection of the document (a click, a drag, a key).
    virtual void OnOfficeSelection(quint64 document) = 0;
    // The document's window took the focus; Writer reports its unchanged selection then too.
    virtual void OnOfficeFocus(quint64 document) = 0;
};
