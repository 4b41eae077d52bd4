#pragma once

#include <libxml/xmlerror.h>

// libxml2's errors on this thread go to one handler while the scope lives; the handlers
// the program had come back after. libxml2 keeps its handlers per thread, so scopes on
// several threads do not meet.
class XmlErrorScope
{
public:
    XmlErrorScope(xmlStructuredErrorFunc handler, void *data);
    // Its plain messages too (its notes on what it leaves undone among them), which it
    // would otherwise print.
    XmlErrorScope(xmlStructuredErrorFunc handler, xmlGenericErrorFunc plain, void *data);
    ~XmlErrorScope();
    XmlErrorScope(const XmlErrorScope &) = delete;
    XmlErrorScope &operator=(const XmlErrorScope &) = delete;

private:
    xmlStructuredErrorFunc m_structured;
    void *m_structuredData;
    xmlGenericErrorFunc m_plain;
    void *m_plainData;
    bool m_plainReplaced = false;
};
