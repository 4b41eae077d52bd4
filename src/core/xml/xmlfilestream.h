#pragma once

#include <QFile>
#include <QString>

#include <libxml/xmlerror.h>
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
    // The thread's own handlers are replaced while the stream lives: errors that the
    // validator's layer does not pass on to the reader still reach it.
    class ThreadErrors
    {
    public:
        explicit ThreadErrors(bool *failed);
        ~ThreadErrors();

    private:
        xmlStructuredErrorFunc m_structured;
        void *m_structuredContext;
        xmlGenericErrorFunc m_generic;
        void *m_genericContext;
    };

    bool m_failed = false;
    ThreadErrors m_errors{&m_failed};
    QFile m_file;
    xmlTextReaderPtr m_reader = nullptr;
};
