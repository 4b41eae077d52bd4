/*
 * Saves libxml2's structured error handler and generic error handler, each with its context, when
 * built, installs the given ones, and puts the saved ones back on destruction.
 */
#include "xml/xmlerrorscope.h"

#include <libxml/globals.h>

XmlErrorScope::XmlErrorScope(xmlStructuredErrorFunc handler, void *data)
    : m_structured(xmlStructuredError),
      m_structuredData(xmlStructuredErrorContext),
      m_plain(xmlGenericError),
      m_plainData(xmlGenericErrorContext)
{
    xmlSetStructuredErrorFunc(data, handler);
}

XmlErrorScope::XmlErrorScope(xmlStructuredErrorFunc handler, xmlGenericErrorFunc plain, void *data)
    : XmlErrorScope(handler, data)
{
    xmlSetGenericErrorFunc(data, plain);
    // Set only after the delegated constructor has run, so that the destructor restores the
    // generic pair only when this constructor replaced it.
    m_plainReplaced = true;
}

XmlErrorScope::~XmlErrorScope()
{
    xmlSetStructuredErrorFunc(m_structuredData, m_structured);
    if (m_plainReplaced)
        xmlSetGenericErrorFunc(m_plainData, m_plain);
}
