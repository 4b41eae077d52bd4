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

MessageParts splitMessage(const QString &message)
{
    static const QRegularExpression prefix(
        QStringLiteral("^Element '([^']+)'(?:, attribute '([^']+)')?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = prefix.match(message);
    if (!match.hasMatch())
        return {{}, {}, message};
    return {match.captured(1), match.captured(2), match.captured(3)};
}

bool isValueError(int code)
{
    return (code >= XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1 && code <= XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3)
        || (code >= XML_SCHEMAV_CVC_FACET_VALID && code <= XML_SCHEMAV_CVC_ENUMERATION_VALID);
}

// Complex types report an undeclared attribute with 1866/1867, simple types with 1827.
bool isUndeclaredAttribute(int code)
{
    return code == XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1 || code == XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2
        || code == XML_SCHEMAV_CVC_TYPE_3_1_1;
}

bool hasEmptyValue(xmlNodePtr element)
{
    if (!element)
        return false;
    xmlChar *content = xmlNodeGetContent(element);
    const bool empty = !content || QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed().isEmpty();
    xmlFree(content);
    return empty;
}

// "Expected is ( a, b )." or "Expected is one of ( a, b )." -> "a, b"
QString expectedList(const QString &body)
{
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\( (.*) \\)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    return expected.match(body).captured(1);
}

QString contentReason(const QString &body)
{
    const QString sentence = body.startsWith(QLatin1String("Missing child element"))
        ? QStringLiteral("Element content is incomplete according to the DTD/Schema.")
        : QStringLiteral("Element content is invalid according to the DTD/Schema.");
    return sentence + QStringLiteral("\r\nExpecting: ") + expectedList(body) + QLatin1Char('.');
}

QString quotedName(const QString &name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

QString attributeNamedIn(const QString &body)
{
    static const QRegularExpression attribute(QStringLiteral("^The attribute '([^']+)'"));
    return attribute.match(body).captured(1);
}

}

QString ValidatorErrorAdapter::reasonFor(const LibxmlValidationError &error)
{
    const MessageParts parts = splitMessage(error.message);
    if (isValueError(error.code)) {
        if (!parts.attribute.isEmpty())
            return QStringLiteral("The attribute: ") + quotedName(parts.attribute)
                + QStringLiteral(" has an invalid value according to its data type.");
        if (hasEmptyValue(error.node))
            return QStringLiteral("Element cannot be empty according to the DTD/Schema.");
        if (!parts.element.isEmpty())
            return QStringLiteral("The element: ") + quotedName(parts.element)
                + QStringLiteral(" has an invalid value according to its data type.");
    }
    // Without a list of expected elements the reworded reason would name none; libxml2's own text names the intruder.
    if (error.code == XML_SCHEMAV_ELEMENT_CONTENT && !expectedList(parts.body).isEmpty())
        return contentReason(parts.body);
    if (isUndeclaredAttribute(error.code) && !parts.attribute.isEmpty()) {
        const QString name = parts.attribute;
        return QStringLiteral("The attribute ") + quotedName(name)
            + QStringLiteral(" on this element is not defined in the DTD/Schema.");
    }
    if (error.code == XML_SCHEMAV_CVC_COMPLEX_TYPE_4) {
        const QString name = attributeNamedIn(parts.body);
        if (!name.isEmpty())
            return QStringLiteral("Required attribute ") + quotedName(name) + QStringLiteral(" is missing.");
    }
    return error.message;
}

ValidatorParseError ValidatorErrorAdapter::adapt(const LibxmlValidationError &error, const SourceTagLocator &description)
{
    ValidatorParseError result;
    result.reason = reasonFor(error);
    result.line = error.line;
    if (const auto start = description.startTagOf(error.node)) {
        result.line = start->line;
        result.linepos = start->column;
        result.srcText = description.restOfLine(start->offset, kSourceTextBytes);
    }
    return result;
}
