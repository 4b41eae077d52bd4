/*
 * Wraps libxml2 parsing, tree search, XPath selection and serialization for the program's XML
 * documents. parseWith() builds one parser context whose handlers stop at any entity declaration
 * and, for read-only use, record start-tag offsets. A ParseState shared through the context and
 * XmlErrorScope collects the first error and any entity refusal. A failed parse becomes a Russian
 * summary, plus the parser's own message and position. parse() and parseFile() check the size and
 * supply a reader callback and a callback that gives the source again. Searches walk the tree
 * without recursion, and saving writes UTF-8 without added formatting.
 */
#include "xml/xmldocument.h"

#include "xml/xmlerrorscope.h"

#include <QFile>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xmlsave.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// A single ParseState is reached two ways during a parse: by keepFirstError through XmlErrorScope,
// and by refuseEntity through the context's _private pointer.
struct ParseState
{
    bool entityRefused = false;
    bool haveError = false;
    int code = 0;
    QString message;
    int line = 0;
    int column = 0;
};

void keepFirstError(void *userData, xmlErrorPtr error)
{
    auto *state = static_cast<ParseState *>(userData);
    // Warnings below XML_ERR_ERROR are ignored, and so is every error after the first, so the
    // code, message and place all describe the first error.
    if (state->haveError || error->level < XML_ERR_ERROR)
        return;
    state->haveError = true;
    state->code = error->code;
    state->message = QString::fromUtf8(error->message).trimmed();
    state->line = error->line;
    // For parser errors libxml2 puts the column in int2.
    state->column = error->int2;
}

// Entity declarations are how "billion laughs" and local-file disclosure start:
// a description never needs one, so the parse stops at the first.
void refuseEntity(void *ctx, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto *state = static_cast<ParseState *>(ctxt->_private);
    state->entityRefused = true;
    // Stopping may still leave a partial document; parseWith() checks entityRefused so such a
    // parse is always treated as failed.
    xmlStopParser(ctxt);
}

// Read-only parses note where each start tag ends in the source bytes, so that
// a validation error can be placed without searching a one-line description.
void startElementRecordingOffset(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri,
                                 int namespaceCount, const xmlChar **namespaces, int attributeCount,
                                 int defaultedCount, const xmlChar **attributes)
{
    xmlSAX2StartElementNs(ctx, localname, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    xmlParserInputPtr input = ctxt->input;
    // Converted input has offsets of its own that do not match the file's bytes.
    if (!ctxt->node || !input || (input->buf && input->buf->encoder))
        return;
    // Bytes consumed before the current buffer plus the position within it give the file offset
    // just past the start tag. The value is stored plus one, so 0 stays free to mean "no offset":
    // consumed 4096 and cur - base 10 store 4107.
    const quintptr offset = quintptr(input->consumed) + quintptr(input->cur - input->base);
    ctxt->node->_private = reinterpret_cast<void *>(offset + 1);
}

// libxml2 says "Document is empty" also when the first thing in the file is no markup.
bool onlyWhiteSpace(QByteArrayView data)
{
    // An empty range also counts as white space, so a zero-byte file is summed up as empty.
    return std::all_of(data.begin(), data.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// data() gives the source again; only an empty-looking document needs it.
QString russianSummary(const ParseState &state, const std::function<QByteArray()> &data)
{
    // A refused entity takes precedence over whatever error code the stop left behind.
    if (state.entityRefused)
        return QStringLiteral("объявления сущностей (<!ENTITY>) в описании не допускаются");
    switch (state.code) {
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
        return QStringLiteral("файл не в кодировке UTF-8 или содержит недопустимые символы");
    case XML_ERR_DOCUMENT_EMPTY:
        // This is the only place data() is called, so parseFile() reads the file a second time
        // only for an empty-looking document.
        return onlyWhiteSpace(data()) ? QStringLiteral("файл пуст") : QStringLiteral("файл не является XML-документом");
    case XML_ERR_TAG_NAME_MISMATCH:
        return QStringLiteral("открывающий и закрывающий теги не совпадают");
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_DOCUMENT_END:
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED:
        return QStringLiteral("файл оборван или содержит лишний текст после корневого элемента");
    case XML_ERR_UNDECLARED_ENTITY:
        return QStringLiteral("ссылка на необъявленную сущность");
    default:
        return QStringLiteral("файл не является правильно построенным XML");
    }
}


// Pre-order walk that descends only into elements and never leaves the subtree of node. Siblings
// of the start node are not visited, and firstOnly returns at the first match.
void collectByName(xmlNodePtr node, const char *name, QList<XmlNode> *result, bool firstOnly)
{
    // Iterative pre-order walk: deep documents must not exhaust the stack.
    xmlNodePtr current = node;
    while (current) {
        if (current->type == XML_ELEMENT_NODE
            && std::strcmp(reinterpret_cast<const char *>(current->name), name) == 0) {
            result->append(XmlNode(current));
            if (firstOnly)
                return;
        }
        if (current->children && current->type == XML_ELEMENT_NODE) {
            current = current->children;
            continue;
        }
        // Climbs until an ancestor has a next sibling; reaching node itself means the whole
        // subtree has been seen.
        while (current && current != node && !current->next)
            current = current->parent;
        if (!current || current == node)
            return;
        current = current->next;
    }
}

}

XmlDocument::XmlDocument(xmlDocPtr doc) : m_doc(doc) {}

XmlDocument::~XmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

XmlDocument::XmlDocument(XmlDocument &&other) noexcept : m_doc(other.m_doc)
{
    // The source gives up ownership, so only one wrapper ever frees the document.
    other.m_doc = nullptr;
}

XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept
{
    // A self-move is skipped; otherwise the held document would be freed and then kept.
    if (this != &other) {
        if (m_doc)
            xmlFreeDoc(m_doc);
        m_doc = other.m_doc;
        other.m_doc = nullptr;
    }
    return *this;
}

QString XmlDocument::tooLargeText(qint64 size)
{
    return QStringLiteral("файл слишком велик (%1 байт; описание может занимать не более 1 ГиБ)").arg(size);
}

namespace {

XmlParseResult failedParse(const QString &message)
{
    XmlParseResult result;
    result.message = message;
    return result;
}

}

// One parse over bytes read by read(); data() gives them again when a failure is described.
XmlParseResult XmlDocument::parseWith(const std::function<xmlDocPtr(xmlParserCtxtPtr, const char *, int)> &read,
                                      const std::function<QByteArray()> &data, const QString &sourceName, Use use)
{
    XmlParseResult result;
    ParseState state;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        result.message = QStringLiteral("недостаточно памяти для разбора XML");
        return result;
    }
    // This link is how refuseEntity, which only gets the context, finds the state.
    ctxt->_private = &state;
    ctxt->sax->entityDecl = refuseEntity;
    if (use == Use::ReadOnly)
        ctxt->sax->startElementNs = startElementRecordingOffset;
    const QByteArray url = sourceName.toUtf8();
    xmlDocPtr doc = nullptr;
    {
        const XmlErrorScope capture(keepFirstError, &state);
        // An empty source name is passed as null. NONET keeps loads off the network and BIG_LINES
        // keeps line numbers above 65535. COMPACT, used only for read-only parses, stores small
        // texts inside the nodes, which is why such documents must not be edited.
        doc = read(ctxt, url.isEmpty() ? nullptr : url.constData(),
                   XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING | (use == Use::ReadOnly ? XML_PARSE_COMPACT : 0));
    }
    // libxml2 may return a document for input that is not well-formed, so the parse is judged by
    // all three conditions. The context is freed before any message is built, because everything
    // needed was copied into state.
    const bool failed = !doc || !ctxt->wellFormed || state.entityRefused;
    xmlFreeParserCtxt(ctxt);
    if (failed) {
        if (doc)
            xmlFreeDoc(doc);
        result.line = state.line;
        result.column = state.column;
        result.message = russianSummary(state, data);
        // The entity refusal summary stands alone; any other failure also gets the parser's
        // position and its own words.
        if (!state.message.isEmpty() && !state.entityRefused)
            result.message += QStringLiteral(" (строка %1, символ %2: %3)")
                                  .arg(state.line).arg(state.column).arg(state.message);
        return result;
    }
    result.document = XmlDocument(doc);
    return result;
}

XmlParseResult XmlDocument::parse(const QByteArray &data, const QString &sourceName, Use use)
{
    // The size is checked before the cast to int below, which would overflow for larger data; 1
    // GiB still fits.
    if (data.size() > MaxSourceSize)
        return failedParse(tooLargeText(data.size()));
    return parseWith(
        [&data](xmlParserCtxtPtr ctxt, const char *url, int options) {
            // Both lambdas capture by reference, which holds only because parseWith() uses them
            // before returning.
            return xmlCtxtReadMemory(ctxt, data.constData(), static_cast<int>(data.size()), url, nullptr, options);
        },
        [&data] { return data; }, sourceName, use);
}

// Read in libxml2's own chunks: the file's bytes are never held whole beside the tree.
XmlParseResult XmlDocument::parseFile(const QString &path, Use use)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failedParse(QStringLiteral("файл не удалось прочитать: %1").arg(file.errorString()));
    // The size is checked after opening, so an unreadable file is reported as unreadable rather
    // than as too large.
    if (file.size() > MaxSourceSize)
        return failedParse(tooLargeText(file.size()));
    return parseWith(
        [&file](xmlParserCtxtPtr ctxt, const char *url, int options) {
            // libxml2 reads the descriptor and leaves it open: the QFile closes it.
            return xmlCtxtReadFd(ctxt, file.handle(), url, nullptr, options);
        },
        [&path] {
            // If the file cannot be opened again, the empty bytes make an empty-looking document
            // read as an empty file.
            QFile again(path);
            return again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
        },
        path, use);
}

XmlNode XmlDocument::root() const
{
    // A null document gives a null node, and collectByName() then finds nothing.
    return XmlNode(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

XmlNode XmlDocument::firstElementByTagName(const char *name) const
{
    QList<XmlNode> found;
    collectByName(root().raw(), name, &found, true);
    return found.isEmpty() ? XmlNode() : found.first();
}

QList<XmlNode> XmlDocument::elementsByTagName(const char *name) const
{
    QList<XmlNode> found;
    collectByName(root().raw(), name, &found, false);
    return found;
}

QList<XmlNode> XmlDocument::select(const QString &expression, XmlNode context,
                                   const Namespaces &namespaces) const
{
    QList<XmlNode> nodes;
    if (!m_doc)
        return nodes;
    xmlXPathContextPtr ctx = xmlXPathNewContext(m_doc);
    if (!ctx)
        return nodes;
    // Each pair is a prefix followed by its namespace URI.
    for (const auto &ns : namespaces) {
        xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar *>(ns.first.toUtf8().constData()),
                           reinterpret_cast<const xmlChar *>(ns.second.toUtf8().constData()));
    }
    // A null context starts the expression at the root element.
    const XmlNode start = context ? context : root();
    const QByteArray expr = expression.toUtf8();
    xmlXPathObjectPtr found = xmlXPathNodeEval(start.raw(), reinterpret_cast<const xmlChar *>(expr.constData()), ctx);
    if (found && found->nodesetval) {
        for (int i = 0; i < found->nodesetval->nodeNr; ++i)
            nodes.append(XmlNode(found->nodesetval->nodeTab[i]));
    }
    // Only the XPath result set is freed; the nodes it listed belong to the document and remain
    // valid as long as it does.
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(ctx);
    return nodes;
}

namespace {

struct SaveTarget
{
    QIODevice *device;
    bool failed = false;
};

int writeToDevice(void *context, const char *buffer, int length)
{
    auto *target = static_cast<SaveTarget *>(context);
    // A short write returns -1, which makes libxml2 fail the save. The flag is kept so that save()
    // reports the failure even if libxml2's own return codes do not.
    if (target->device->write(buffer, length) != length) {
        target->failed = true;
        return -1;
    }
    return length;
}

}

bool XmlDocument::save(QIODevice &device) const
{
    if (!m_doc)
        return false;
    SaveTarget target{&device};
    ParseState quiet; // the device reports the failure; libxml2 must not print it
    const XmlErrorScope capture(keepFirstError, &quiet);
    // Options of 0 add no indentation, so the output matches toUtf8().
    xmlSaveCtxtPtr ctxt = xmlSaveToIO(writeToDevice, nullptr, &target, "UTF-8", 0);
    if (!ctxt)
        return false;
    const bool saved = xmlSaveDoc(ctxt, m_doc) >= 0;
    const bool closed = xmlSaveClose(ctxt) >= 0;
    // The save succeeds only if writing, closing and every device write all worked.
    return saved && closed && !target.failed;
}

QByteArray XmlDocument::toUtf8() const
{
    if (!m_doc)
        return {};
    xmlChar *buffer = nullptr;
    int size = 0;
    // libxml2 allocates the buffer; the bytes are copied into a QByteArray and then the buffer is
    // released with xmlFree.
    xmlDocDumpMemoryEnc(m_doc, &buffer, &size, "UTF-8");
    QByteArray bytes(reinterpret_cast<const char *>(buffer), size);
    xmlFree(buffer);
    return bytes;
}
