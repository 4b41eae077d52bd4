#pragma once

#include "xml/xmlerrorscope.h"

#include <QFile>
#include <QString>

#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

// libxml2's reader over a file, parsed as the full load parses. Every word libxml2 has to
// say while it lives, from the parser, the validator or anything between, is noted and
// printed nowhere: a stream with anything to say is read again as a whole tree.
class XmlFileStream
{
public:
    explicit XmlFileStream(const QString &path);
    ~XmlFileStream();
    XmlFileStream(const XmlFileStream &) = delete;
    XmlFileStream &operator=(const XmlFileStream &) = delete;

    xmlTextReaderPtr reader() const { return m_reader; }
    bool failed() const { return m_failed; }
    qint64 size() const { return m_file.size(); }

    // Validates as it reads; before the first move only.
    bool validateWith(xmlSchemaValidCtxtPtr validation);
    // Moves to the root element; null when the file has a document type or is no XML.
    xmlNodePtr root();

private:
    bool m_failed = false;
    // The thread's handlers hear what the validator's layer does not pass on to the reader.
    XmlErrorScope m_errors;
    QFile m_file;
    xmlTextReaderPtr m_reader = nullptr;
};
