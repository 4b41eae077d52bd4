/*
 * Opens a file and puts a libxml2 text reader on its descriptor, using the same options as the
 * full load. Every error reaches the one flag that failed() reports, through both the thread scope
 * and the reader's own handler. A caller may attach a schema first and then call root() to move to
 * the first element.
 */
#include "xml/xmlfilestream.h"

namespace {

// As the full load parses: no network, large line numbers, small texts stored compactly.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

void noteError(void *failed, xmlErrorPtr)
{
    *static_cast<bool *>(failed) = true;
}

void noteGenericError(void *failed, const char *, ...)
{
    *static_cast<bool *>(failed) = true;
}

}

// m_failed is declared before m_errors, so it is already false when the scope takes its address.
XmlFileStream::XmlFileStream(const QString &path) : m_errors(noteError, noteGenericError, &m_failed), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    const QByteArray url = path.toUtf8();
    // The path goes in as the document's URL. The reader reads through the QFile's descriptor, and
    // it is freed in the destructor body before m_file closes that descriptor.
    m_reader = xmlReaderForFd(m_file.handle(), url.constData(), nullptr, ParseOptions);
    if (m_reader)
        xmlTextReaderSetStructuredErrorHandler(m_reader, noteError, &m_failed);
}

XmlFileStream::~XmlFileStream()
{
    if (m_reader)
        xmlFreeTextReader(m_reader);
}

bool XmlFileStream::validateWith(xmlSchemaValidCtxtPtr validation)
{
    return m_reader && xmlTextReaderSchemaValidateCtxt(m_reader, validation, 0) == 0;
}

xmlNodePtr XmlFileStream::root()
{
    while (m_reader && xmlTextReaderRead(m_reader) == 1) {
        const int type = xmlTextReaderNodeType(m_reader);
        // A document type ends the walk with null, the same answer as for a file with no element.
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            return nullptr;
        if (type == XML_READER_TYPE_ELEMENT)
            return xmlTextReaderCurrentNode(m_reader);
    }
    return nullptr;
}
