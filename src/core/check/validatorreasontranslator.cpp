#include "check/validatorreasontranslator.h"

namespace {

const QString kElementPhrase = QStringLiteral("The element:");
const QString kAttributePhrase = QStringLiteral("The attribute:");
const QString kInvalidValuePhrase = QStringLiteral("has an invalid value according to its data type.");
const QString kIncompletePhrase = QStringLiteral("Element content is incomplete according to the DTD/Schema.");
const QString kInvalidContentPhrase = QStringLiteral("Element content is invalid according to the DTD/Schema.");
const QString kExpectingPhrase = QStringLiteral("Expecting:");
const QString kEmptyPhrase = QStringLiteral("Element cannot be empty according to the DTD/Schema.");
const QString kUndeclaredAttributePhrase = QStringLiteral("The attribute");
const QString kNotDefinedPhrase = QStringLiteral("on this element is not defined in the DTD/Schema.");
const QString kRequiredAttributePhrase = QStringLiteral("Required attribute");
const QString kMissingPhrase = QStringLiteral("is missing.");

// 1-based position of the phrase in the text, 0 when absent.
int position(const QString &text, const QString &phrase)
{
    return int(text.indexOf(phrase)) + 1;
}

// count characters from the 1-based start; out-of-range parts give less text, never an error.
QString copy(const QString &text, int start, int count)
{
    if (start < 1)
        start = 1;
    if (count <= 0 || start > text.size())
        return {};
    return text.mid(start - 1, count);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Items of a comma-separated list: commas and spaces separate, double quotes group.
QStringList commaTextItems(const QString &text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype size = text.size();
    auto skipBlanks = [&] {
        while (i < size && text[i] <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < size) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < size) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < size && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        items.append(item);
        skipBlanks();
        if (i < size && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return items;
}

bool isClosingTag(const QString &tag)
{
    return tag.startsWith(QLatin1Char('/'));
}

bool isEmptyElementTag(const QString &tag)
{
    return tag.trimmed().endsWith(QLatin1Char('/'));
}

}

QString ValidatorReasonTranslator::TranslateValidatorReason(const QString &reason, const QString &sourceText,
                                                            int line, int column) const
{
    QString result = reason;
    if ((reason.contains(kElementPhrase) || reason.contains(kAttributePhrase)) && reason.contains(kInvalidValuePhrase))
        result = invalidValueText(reason, sourceText, line, column);
    if ((reason.contains(kIncompletePhrase) || reason.contains(kInvalidContentPhrase)) && reason.contains(kExpectingPhrase))
        result = QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ")
            + expectedElementsText(reason);
    if (reason.contains(kEmptyPhrase))
        result = QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: ")
            + SourceElementCaption(sourceText) + QLatin1Char(')');
    if (reason.contains(kUndeclaredAttributePhrase) && reason.contains(kNotDefinedPhrase)) {
        const int start = position(reason, kUndeclaredAttributePhrase) + 15;
        const QString name = copy(reason, start, position(reason, kNotDefinedPhrase) - 2 - start).trimmed();
        result = QStringLiteral("Атрибут ") + quotedCaption(name) + QStringLiteral(" не определен в схеме")
            + QStringLiteral("\r\n") + QStringLiteral("(элемент: ") + SourceElementCaption(sourceText)
            + QLatin1Char(')');
    }
    if (reason.contains(kRequiredAttributePhrase) && reason.contains(kMissingPhrase)) {
        const int start = position(reason, kRequiredAttributePhrase) + 20;
        const QString name = copy(reason, start, position(reason, kMissingPhrase) - 2 - start).trimmed();
        result = QStringLiteral("Обязательный атрибут ") + quotedCaption(name) + QStringLiteral(" отсутствует")
            + QStringLiteral("\r\n") + QStringLiteral("(элемент: ") + SourceElementCaption(sourceText)
            + QLatin1Char(')');
    }
    return result;
}

QString ValidatorReasonTranslator::invalidValueText(const QString &reason, const QString &sourceText, int line,
                                                    int column) const
{
    const int valuePhrase = position(reason, kInvalidValuePhrase);
    if (reason.contains(kElementPhrase)) {
        // The element message has the attribute message's layout, so both cuts
        // stop two characters before the phrase and keep the name whole.
        const int start = position(reason, kElementPhrase) + 14;
        const QString name = copy(reason, start, valuePhrase - 2 - start);
        return QStringLiteral("Недопустимое значение элемента ") + quotedCaption(name);
    }
    const int start = position(reason, kAttributePhrase) + 16;
    const QString name = copy(reason, start, valuePhrase - 2 - start);
    return QStringLiteral("Недопустимое значение атрибута ") + quotedCaption(name)
        + attributeElementPart(sourceText, line, column);
}

QString ValidatorReasonTranslator::attributeElementPart(const QString &sourceText, int line, int column) const
{
    QString text = sourceText;
    const QString element = LeadingLatinLetters(text.remove(QLatin1Char('<')).trimmed());
    if (element.isEmpty())
        return {};
    if (element == QLatin1String("BeginPage") || element == QLatin1String("EndPage"))
        return QStringLiteral(" (элемент: ") + EnclosingElementCaption(line, column) + QLatin1Char(')');
    return QStringLiteral(" (элемент: ") + m_captions.SchemaCaption(element) + QLatin1Char(')');
}

QString ValidatorReasonTranslator::expectedElementsText(const QString &reason) const
{
    QString listText = copy(reason, position(reason, kExpectingPhrase) + 11, int(reason.size()));
    const qsizetype stop = listText.indexOf(QLatin1Char('.'));
    listText = stop < 0 ? QString() : listText.left(stop);
    QString result;
    for (const QString &item : commaTextItems(listText)) {
        const QString letters = LeadingLatinLetters(item);
        if (letters.isEmpty())
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += quotedCaption(letters.trimmed());
    }
    return result;
}

QString ValidatorReasonTranslator::EnclosingElementCaption(int line, int column) const
{
    const QByteArrayView text = m_description.text();
    qsizetype end = m_description.endOfColumn(line, column);
    const qsizetype ownTag = end > 0 ? text.first(end).lastIndexOf('<') : -1;
    if (ownTag < 0)
        return {};
    end = ownTag;
    bool skipOpeningTag = false; // the next opening tag belongs to a closing tag already passed
    while (end > 0) {
        const QByteArrayView before = text.first(end);
        const qsizetype open = before.lastIndexOf('<');
        const qsizetype close = before.lastIndexOf('>');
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
    return quoted(m_captions.SchemaCaption(name));
}

QString ValidationMessageText(const QString &translatedReason, int line, int column)
{
    return QStringLiteral("При проверке на валидность выявлена ошибка:\r\n") + translatedReason + QStringLiteral("\r\n")
        + QStringLiteral("(строка: ") + QString::number(line) + QStringLiteral(", ") + QStringLiteral("символ: ")
        + QString::number(column) + QLatin1Char(')');
}
