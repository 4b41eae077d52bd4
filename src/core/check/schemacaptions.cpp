/*
 * Gives schema declarations human captions. On the first lookup indexNames walks the whole schema
 * once and keeps the first element carrying each name attribute; SchemaCaption then looks a name
 * up there, and AnnotationText reads the text inside the element's xs:annotation, passing over
 * text nodes that hold only white space.
 */
#include "check/schemacaptions.h"

#include <algorithm>

namespace {

// The schema is read with its layout white space kept; the captions must not
// depend on how the schema file is indented.
bool isLayoutWhitespace(XmlNode node)
{
    return node.isText() && node.value().trimmed().isEmpty();
}

XmlNode firstMeaningfulChild(XmlNode node)
{
    XmlNode child = node.firstChild();
    while (child && isLayoutWhitespace(child))
        child = child.nextSibling();
    return child;
}

}

// Document order below the root, as ".//*[@name=...]" selects: the first declaration wins.
void SchemaCaptions::indexNames() const
{
    m_indexed = true;
    const XmlNode root = m_schema.root();
    if (!root)
        return;
    // An explicit stack, filled in reverse so that takeLast pops the first child first, gives
    // pre-order: for root children A (with child C) and B the order is A, C, B.
    QList<XmlNode> pending = root.childElements();
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        const XmlNode node = pending.takeLast();
        // A later element with the same name never replaces the one already kept.
        if (node.hasAttribute("name") && !m_declarations.contains(node.attribute("name")))
            m_declarations.insert(node.attribute("name"), node);
        QList<XmlNode> children = node.childElements();
        std::reverse(children.begin(), children.end());
        pending.append(children);
    }
}

QString SchemaCaptions::SchemaCaption(const QString &name) const
{
    if (!m_indexed)
        indexNames();
    const auto found = m_declarations.constFind(name);
    return found == m_declarations.cend() ? name : AnnotationText(*found);
}

QString SchemaCaptions::AnnotationText(XmlNode node)
{
    // Only an annotation child written with the xs prefix is recognised; with none the tag name
    // stays, and an annotation holding no text gives an empty caption.
    QString result = node.qualifiedName();
    for (XmlNode child = node.firstChild(); child; child = child.nextSibling()) {
        if (child.isElement() && child.qualifiedName() == QLatin1String("xs:annotation")) {
            const XmlNode documentation = firstMeaningfulChild(child);
            const XmlNode text = firstMeaningfulChild(documentation);
            result = text ? text.value() : QString();
            break;
        }
    }
    return result;
}
