#include "check/schemacaptions.h"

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

QString SchemaCaptions::SchemaCaption(const QString &name) const
{
    // Names reach here from validator messages; a quote would end the XPath literal.
    if (name.contains(QLatin1Char('"')))
        return name;
    const QList<XmlNode> found =
        m_schema.select(QStringLiteral(".//*[@name=\"%1\"]").arg(name), m_schema.root());
    if (found.isEmpty())
        return name;
    return AnnotationText(found.first());
}

QString SchemaCaptions::AnnotationText(XmlNode node)
{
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
