/*
 * Takes a libxml2 validation error apart for the Russian translation. The message is split into
 * the element, the attribute and the rest; for the codes that carry them, the expected element
 * list and the first quoted name are pulled out of the rest; and the SourceTagLocator turns the
 * error's node into the line, column and source text of its start tag.
 */
#include "check/validatorerroradapter.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <QRegularExpression>

namespace {

// Only the start of the source text is ever read; a description written on one
// line would otherwise be copied whole.
constexpr qsizetype kSourceTextBytes = 4096;

struct MessageParts
{
    QString element;
    QString attribute;
    QString body;
};

// libxml2 writes a name in a namespace as "{uri}local"; the two namespaces a
// description may use are shown by their usual prefixes.
QString shortName(const QString &name)
{
    static const QString instance = QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}");
    static const QString schema = QStringLiteral("{http://www.w3.org/2001/XMLSchema}");
    // The schema-instance namespace in braces becomes the xsi prefix and the schema namespace the
    // xs prefix; any other name is kept as libxml2 wrote it.
    if (name.startsWith(instance))
        return QStringLiteral("xsi:") + name.mid(instance.size());
    if (name.startsWith(schema))
        return QStringLiteral("xs:") + name.mid(schema.size());
    return name;
}

MessageParts splitMessage(const QString &message)
{
    // For "Element 'Page', attribute 'n': ..." the parts are Page, n and the text after the colon;
    // an unmatched message is kept whole as the body with both names empty.
    static const QRegularExpression prefix(
        QStringLiteral("^Element '([^']+)'(?:, attribute '([^']+)')?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = prefix.match(message);
    if (!match.hasMatch())
        return {{}, {}, message};
    return {shortName(match.captured(1)), shortName(match.captured(2)), match.captured(3)};
}

bool hasEmptyValue(xmlNodePtr element)
{
    if (!element)
        return false;
    xmlChar *content = xmlNodeGetContent(element);
    // No content and white space alone both count as empty, so an element holding only spaces has
    // an empty value.
    const bool empty = !content || QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed().isEmpty();
    xmlFree(content);
    return empty;
}

// "Expected is ( a, b )." or "Expected is one of ( a, b )." -> {a, b}
QStringList expectedList(const QString &body)
{
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\( (.*) \\)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    // When the body lists nothing the capture is empty and SkipEmptyParts yields an empty list.
    for (const QString &name : expected.match(body).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(name.trimmed());
    return names;
}

// The first name or value the text quotes: the missing attribute, the type
// xsi:type gives.
QString firstQuoted(const QString &body)
{
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    return shortName(quoted.match(body).captured(1));
}

QString parentName(xmlNodePtr element)
{
    // The root element's parent is the document node, so the root gets no parent name.
    if (!element || !element->parent || element->parent->type != XML_ELEMENT_NODE)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(element->parent->name));
}

}

bool ValidatorErrorAdapter::isValueError(int code)
{
    // Both ranges are of libxml2's numeric error codes, inclusive at both ends.
    return (code >= XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1 && code <= XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3)
        || (code >= XML_SCHEMAV_CVC_FACET_VALID && code <= XML_SCHEMAV_CVC_ENUMERATION_VALID);
}

ValidatorParseError ValidatorErrorAdapter::adapt(const LibxmlValidationError &error, const SourceTagLocator &description)
{
    const MessageParts parts = splitMessage(error.message);
    ValidatorParseError result;
    result.code = error.code;
    result.element = parts.element;
    result.attribute = parts.attribute;
    result.parent = parentName(error.node);
    result.message = error.message;
    if (isValueError(error.code))
        result.emptyValue = parts.attribute.isEmpty() && hasEmptyValue(error.node);
    if (error.code == XML_SCHEMAV_ELEMENT_CONTENT) {
        result.expected = expectedList(parts.body);
        result.childrenMissing = parts.body.startsWith(QLatin1String("Missing child element"));
    }
    if (error.code == XML_SCHEMAV_CVC_COMPLEX_TYPE_4 || error.code == XML_SCHEMAV_CVC_ELT_4_2
        || error.code == XML_SCHEMAV_CVC_ELT_4_3)
        result.subject = firstQuoted(parts.body);
    result.line = error.line;
    // When the start tag is not found, linepos stays 0, srcText stays empty and the line stays
    // libxml2's.
    if (const auto start = description.startTagOf(error.node)) {
        result.line = start->line;
        result.linepos = start->column;
        result.srcText = description.restOfLine(start->offset, kSourceTextBytes);
    }
    return result;
}
