/*
 * Builds the Russian reason text for a validation error. TranslateValidatorReason asks
 * russianReason, which picks a template by libxml2's code and fills it with schema captions, and
 * falls back to libxml2's English text or its bare code when no template fits. Element names come
 * from libxml2's message, from the source text at the offending start tag, or, for BeginPage and
 * EndPage attributes, from the element around them, found by scanning tags backwards in the
 * description. ValidationMessageText wraps any reason with a header and the line and column.
 */
#include "check/validatorreasontranslator.h"

#include <libxml/xmlerror.h>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isClosingTag(const QString &tag)
{
    return tag.startsWith(QLatin1Char('/'));
}

bool isEmptyElementTag(const QString &tag)
{
    // A tag text ending in '/', such as Page n="1" /, is an element that closes itself.
    return tag.trimmed().endsWith(QLatin1Char('/'));
}

QString elementLine(const QString &caption)
{
    // Lines in these texts are broken with CR LF.
    return QStringLiteral("\r\n(элемент: ") + caption + QLatin1Char(')');
}

}

QString ValidatorReasonTranslator::TranslateValidatorReason(const ValidatorParseError &error) const
{
    const QString translated = russianReason(error);
    if (!translated.isEmpty())
        return translated;
    // Such as the failure validateRaw records with only libxml2's status as its code.
    if (error.message.isEmpty())
        return QStringLiteral("Проверка по схеме не выполнена (код libxml2: ") + QString::number(error.code)
            + QLatin1Char(')');
    return QStringLiteral("Причина (на английском): ") + error.message;
}

QString ValidatorReasonTranslator::russianReason(const ValidatorParseError &error) const
{
    // Value errors span ranges of codes, so they are tested before the switch.
    if (ValidatorErrorAdapter::isValueError(error.code))
        return invalidValueText(error);
    switch (error.code) {
    case XML_SCHEMAV_ELEMENT_CONTENT:
        return contentText(error);
    case XML_SCHEMAV_CVC_TYPE_3_1_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
        // Simple types report an undeclared attribute with 3.1.1, complex ones with 3.2.x.
        if (error.attribute.isEmpty())
            return {};
        return QStringLiteral("Атрибут ") + quotedCaption(error.attribute) + QStringLiteral(" не определен в схеме")
            + elementLine(SourceElementCaption(error.srcText));
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        if (error.subject.isEmpty())
            return {};
        return QStringLiteral("Обязательный атрибут ") + quotedCaption(error.subject) + QStringLiteral(" отсутствует")
            + elementLine(SourceElementCaption(error.srcText));
    }
    // The rest name the element libxml2's message names.
    if (error.element.isEmpty())
        return {};
    const QString element = elementLine(quotedCaption(error.element));
    const QString xsiType = QStringLiteral("Тип ") + quoted(error.subject) + QStringLiteral(", указанный в атрибуте \"xsi:type\", ");
    switch (error.code) {
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
        return QStringLiteral("Элемент не может содержать текст в соответствии со схемой (только вложенные элементы)")
            + element;
    case XML_SCHEMAV_CVC_TYPE_3_1_2:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_2:
        return QStringLiteral("Элемент не может содержать вложенные элементы в соответствии со схемой (только значение)")
            + element;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1:
        return QStringLiteral("Элемент не может иметь содержимого в соответствии со схемой (только атрибуты)") + element;
    case XML_SCHEMAV_CVC_ELT_1:
        return QStringLiteral("Корневой элемент ") + quotedCaption(error.element) + QStringLiteral(" не предусмотрен схемой");
    case XML_SCHEMAV_CVC_ELT_3_1:
        return QStringLiteral("Атрибут \"xsi:nil\" не допускается в соответствии со схемой") + element;
    case XML_SCHEMAV_CVC_ELT_4_2:
        if (error.subject.isEmpty())
            return {};
        return xsiType + QStringLiteral("не определен в схеме") + element;
    case XML_SCHEMAV_CVC_ELT_4_3:
        if (error.subject.isEmpty())
            return {};
        return xsiType + QStringLiteral("не допускается для элемента в соответствии со схемой") + element;
    }
    // Codes with no template return empty, which makes TranslateValidatorReason fall back.
    return {};
}

QString ValidatorReasonTranslator::invalidValueText(const ValidatorParseError &error) const
{
    // The element is named from the source text, with BeginPage and EndPage replaced by the
    // element that holds them.
    if (!error.attribute.isEmpty())
        return QStringLiteral("Недопустимое значение атрибута ") + quotedCaption(error.attribute)
            + attributeElementPart(error.srcText, error.line, error.linepos);
    if (error.emptyValue)
        return QStringLiteral("Элемент не может быть пустым в соответствии со схемой")
            + elementLine(SourceElementCaption(error.srcText));
    if (error.element.isEmpty())
        return {};
    return QStringLiteral("Недопустимое значение элемента ") + quotedCaption(error.element);
}

QString ValidatorReasonTranslator::contentText(const ValidatorParseError &error) const
{
    // A non-empty expected list is reported before childrenMissing is looked at.
    if (!error.expected.isEmpty())
        return QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ")
            + expectedElementsText(error.expected);
    if (error.element.isEmpty())
        return {};
    if (error.childrenMissing)
        return QStringLiteral("Не хватает вложенных элементов в соответствии со схемой")
            + elementLine(quotedCaption(error.element));
    // libxml2 lists nothing when no element at all may come here.
    QString text = QStringLiteral("Элемент ") + quotedCaption(error.element)
        + QStringLiteral(" не предусмотрен схемой в этом месте");
    if (!error.parent.isEmpty())
        text += QStringLiteral("\r\n(внутри элемента: ") + quotedCaption(error.parent) + QLatin1Char(')');
    return text;
}

QString ValidatorReasonTranslator::attributeElementPart(const QString &sourceText, int line, int column) const
{
    QString text = sourceText;
    // For srcText <Page n="x"> the '<' is removed and the leading letters give Page; removing
    // works on the local copy.
    const QString element = LeadingLatinLetters(text.remove(QLatin1Char('<')).trimmed());
    if (element.isEmpty())
        return {};
    // These two elements are named by the element around them instead.
    if (element == QLatin1String("BeginPage") || element == QLatin1String("EndPage"))
        return QStringLiteral(" (элемент: ") + EnclosingElementCaption(line, column) + QLatin1Char(')');
    return QStringLiteral(" (элемент: ") + m_captions.SchemaCaption(element) + QLatin1Char(')');
}

QString ValidatorReasonTranslator::expectedElementsText(const QStringList &names) const
{
    // Names are cut at their first character other than a Latin letter before the look-up.
    QString result;
    for (const QString &name : names) {
        // Item2 gives Item; a name starting with another character gives nothing and is left out,
        // with no stray comma.
        const QString letters = LeadingLatinLetters(name);
        if (letters.isEmpty())
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += quotedCaption(letters);
    }
    return result;
}

QString ValidatorReasonTranslator::EnclosingElementCaption(int line, int column) const
{
    const QByteArrayView text = m_description.text();
    // endOfColumn gives the byte just past the reported column, and the last '<' before it is the
    // error element's own tag, where the backward scan starts.
    qsizetype end = m_description.endOfColumn(line, column);
    const qsizetype ownTag = end > 0 ? text.first(end).lastIndexOf('<') : -1;
    if (ownTag < 0)
        return {};
    end = ownTag;
    bool skipOpeningTag = false; // the next opening tag belongs to a closing tag already passed
    // Each step takes the last tag before end. A closing tag sets skipOpeningTag, the next opening
    // tag clears it instead of being returned, and self-closing tags are passed over. For
    // <Doc><Page/><Text>x</Text><BeginPage/> the scan meets /Text, Text and Page/, then returns
    // the caption of Doc.
    while (end > 0) {
        const QByteArrayView before = text.first(end);
        const qsizetype open = before.lastIndexOf('<');
        const qsizetype close = before.lastIndexOf('>');
        // Reaching a point with no '<' or '>' left before it yields no caption.
        if (open < 0 || close < 0)
            break;
        const QString tag = close > open ? QString::fromUtf8(before.sliced(open + 1, close - open - 1)) : QString();
        end = open;
        if (isClosingTag(tag)) {
            skipOpeningTag = true;
        } else if (isEmptyElementTag(tag)) {
            continue;
        } else if (skipOpeningTag) {
            skipOpeningTag = false;
        } else if (!tag.startsWith(QLatin1String("ArticleLink"))) {
            return quotedCaption(LeadingLatinLetters(tag));
        }
    }
    return {};
}

QString ValidatorReasonTranslator::SourceElementCaption(const QString &sourceText) const
{
    QString text = sourceText;
    text.remove(QLatin1Char('<')).remove(QLatin1Char('/'));
    return quotedCaption(LeadingLatinLetters(text.trimmed()));
}

QString ValidatorReasonTranslator::LeadingLatinLetters(const QString &text)
{
    // Only ASCII letters count: "xs:element" gives xs and "Page2" gives Page.
    qsizetype length = 0;
    while (length < text.size()) {
        const QChar c = text[length];
        const bool latin = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!latin)
            break;
        ++length;
    }
    return text.left(length);
}

QString ValidatorReasonTranslator::quotedCaption(const QString &name) const
{
    // A name the schema does not declare is quoted as it stands.
    return quoted(m_captions.SchemaCaption(name));
}

QString ValidationMessageText(const QString &translatedReason, int line, int column)
{
    return QStringLiteral("При проверке на валидность выявлена ошибка:\r\n") + translatedReason + QStringLiteral("\r\n")
        + QStringLiteral("(строка: ") + QString::number(line) + QStringLiteral(", ") + QStringLiteral("символ: ")
        + QString::number(column) + QLatin1Char(')');
}
