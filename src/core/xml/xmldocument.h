#pragma once

#include "xml/xmlnode.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

struct _xmlDoc;
struct _xmlParserCtxt;
using xmlDocPtr = _xmlDoc *;

struct XmlParseResult;

// Owning wrapper of a libxml2 document. Parsing never reaches the network,
// never substitutes entities and refuses entity declarations altogether.
class XmlDocument
{
public:
    XmlDocument() = default;
    explicit XmlDocument(xmlDocPtr doc);
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // A read-only document may store small texts compactly; it must not be edited.
    enum class Use { Edit, ReadOnly };
    static XmlParseResult parse(const QByteArray &data, const QString &sourceName = {}, Use use = Use::Edit);
    static XmlParseResult parseFile(const QString &path, Use use = Use::Edit);

    // Larger texts are refused before they are read: no description comes near it,
    // and libxml2 takes the size of a text in memory as an int.
    static constexpr qint64 MaxSourceSize = qint64(1) << 30;
    static QString tooLargeText(qint64 size);

    bool isNull() const { return m_doc == nullptr; }
    xmlDocPtr raw() const { return m_doc; }

    XmlNode root() const;
    // First element of that name anywhere in the document (pre-order), or null.
    XmlNode firstElementByTagName(const char *name) const;
    QList<XmlNode> elementsByTagName(const char *name) const;

    // Nodes selected by an XPath expression, relative to context (the root when null).
    using Namespaces = QList<QPair<QString, QString>>;
    QList<XmlNode> select(const QString &expression, XmlNode context = {},
                          const Namespaces &namespaces = {}) const;

    // The document as UTF-8 with the XML declaration, without added white space.
    QByteArray toUtf8() const;
    // The same bytes written straight to a device; false when a write failed.
    bool save(QIODevice &device) const;

private:
    static XmlParseResult parseWith(const std::function<xmlDocPtr(_xmlParserCtxt *, const char *, int)> &read,
                                    const std::function<QByteArray()> &data, const QString &sourceName, Use use);

    xmlDocPtr m_doc = nullptr;
};

// Outcome of a parse: the document, or an error with its place.
struct XmlParseResult
{
    XmlDocument document;
    QString message; // empty on success; Russian summary followed by the parser's own words
    int line = 0;
    int column = 0;

    bool ok() const { return !document.isNull(); }
};
