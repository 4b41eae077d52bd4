#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <functional>
#include <optional>
#include <span>
#include <string>

class QIODevice;
struct _xmlDtd;
struct _xmlNode;

// Writes a document to a device in one pass, byte for byte as libxml2 saves a
// document as UTF-8: the same declaration, escaping and empty elements ("<x/>").
// Elements, attributes, namespaces, text, CDATA, comments, processing instructions
// and entity references are written; a document type only without an internal subset.
// A node may stand as a template for many: a replacement hook writes it in its
// own way (rows written straight from a model), and overrides give a template's
// values for one of its copies, so that no copy is ever built as a tree.
class XmlStreamWriter
{
public:
    // A value of one copy of a template element.
    struct Override
    {
        const _xmlNode *element = nullptr;
        const char *attribute = nullptr; // none: the element's first child, as text
        std::optional<QString> value;     // none: the attribute is left out
    };
    // Writes the node itself and returns true, or leaves it to the writer.
    using Replacement = std::function<bool(const _xmlNode *)>;

    explicit XmlStreamWriter(QIODevice &device);

    // The declaration and the document's top-level nodes, each on a line of its own.
    void writeDocument(const _xmlNode *root, const Replacement &replace = {});
    // A node and everything under it, with the given values in place of the node's own.
    void writeNode(const _xmlNode *node, std::span<const Override> overrides = {}, const Replacement &replace = {});
    // Writes what is buffered; false when the device refused any of the output.
    bool finish();

private:
    void writeElement(const _xmlNode *node, std::span<const Override> overrides, const Replacement &replace);
    void writeAttributes(const _xmlNode *node, std::span<const Override> overrides);
    void writeName(const _xmlNode *node);
    void writeCdata(const unsigned char *content);
    void writeDoctype(const _xmlDtd *dtd);
    void putQuoted(const char *value);
    void put(const char *data, qsizetype size);
    void put(const char *text);
    // A text known when compiling: its length is too.
    template<std::size_t N>
    void putLiteral(const char (&text)[N])
    {
        put(text, qsizetype(N - 1));
    }
    void putAttributeValue(const char *utf8);
    void putText(const char *utf8);
    void putEscaped(const char *utf8, const char *(*escapeOf)(char));
    // A value of an override, in UTF-8 through one buffer kept for the run.
    const char *utf8Of(const QString &value);

    QIODevice &m_device;
    std::string m_buffer;
    QByteArray m_value;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    bool m_failed = false;
};
