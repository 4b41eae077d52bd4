/*
 * Builds tables of paragraph and table styles with their page-break properties, then answers break
 * questions by walking each style's parent chain. ofDocument reads styles.xml's common styles
 * first and content.xml's automatic ones second, so a same-named automatic style replaces the
 * common one. Each lookup takes the first style in the chain where the asked property is set.
 */
#include "office/pagebreakstyles.h"

#include "office/odfnames.h"

#include <QXmlStreamReader>

namespace {

const QString &StyleNs = OdfNames::StyleNs;
const QString &FoNs = OdfNames::FoNs;
const QString &OfficeNs = OdfNames::OfficeNs;

std::optional<bool> pageBreak(QStringView value)
{
    // An unset attribute gives nullopt, so the parent's value can apply. Any set value other than
    // "page", such as "auto" or "column", is an explicit false that stops inheritance.
    if (value.isEmpty())
        return std::nullopt;
    return value == QLatin1String("page");
}

}

void PageBreakStyles::read(QXmlStreamReader &xml)
{
    const QString name = xml.attributes().value(StyleNs, QStringLiteral("name")).toString();
    const QString family = xml.attributes().value(StyleNs, QStringLiteral("family")).toString();
    Style style;
    style.parent = xml.attributes().value(StyleNs, QStringLiteral("parent-style-name")).toString();
    // Only presence matters: any non-empty master page name counts.
    style.masterPage = !xml.attributes().value(StyleNs, QStringLiteral("master-page-name")).isEmpty();
    while (xml.readNextStartElement()) {
        if ((xml.name() == QLatin1String("paragraph-properties") || xml.name() == QLatin1String("table-properties"))
            && xml.namespaceUri() == StyleNs) {
            if (const auto before = pageBreak(xml.attributes().value(FoNs, QStringLiteral("break-before"))))
                style.before = before;
            if (const auto after = pageBreak(xml.attributes().value(FoNs, QStringLiteral("break-after"))))
                style.after = after;
        }
        // Runs for every child: the properties come from the start element's attributes, and the
        // children's content is not needed.
        xml.skipCurrentElement();
    }
    // Styles of any other family are read but not kept.
    if (family == QLatin1String("paragraph"))
        m_paragraphs.insert(name, style);
    else if (family == QLatin1String("table"))
        m_tables.insert(name, style);
}

void PageBreakStyles::readPart(const QByteArray &part, const QString &under)
{
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        // Only the first office:<under> element is read: its direct style:style children are
        // taken, and the function returns at its end.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.namespaceUri() != OfficeNs || xml.name() != under)
            continue;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("style") && xml.namespaceUri() == StyleNs)
                read(xml);
            else
                xml.skipCurrentElement();
        }
        return;
    }
}

PageBreakStyles PageBreakStyles::ofDocument(const QByteArray &content, const QByteArray &styles)
{
    PageBreakStyles result;
    result.readPart(styles, QStringLiteral("styles"));
    result.readPart(content, QStringLiteral("automatic-styles"));
    return result;
}

template <class Value>
Value PageBreakStyles::inherited(const QHash<QString, Style> &styles, const QString &style, Value Style::*member, Value none) const
{
    QString each = style;
    // At most 64 steps, so a parent cycle such as A to B to A ends with none. An unknown style or
    // parent also ends the walk with none.
    for (int depth = 0; depth < 64 && !each.isEmpty(); ++depth) {
        const auto found = styles.constFind(each);
        if (found == styles.cend())
            break;
        // For before and after, an explicit false stops the walk. For masterPage, false is the
        // none value, so a parent's master page still counts.
        if (const Value &value = (*found).*member; value != none)
            return value;
        each = found->parent;
    }
    return none;
}

bool PageBreakStyles::breaksBefore(const QString &style) const
{
    return inherited(m_paragraphs, style, &Style::before, std::optional<bool>()).value_or(false);
}

bool PageBreakStyles::startsPage(const QString &style) const
{
    // A page style of its own is also taken from the nearest ancestor that names one.
    return breaksBefore(style) || inherited(m_paragraphs, style, &Style::masterPage, false);
}

bool PageBreakStyles::breaksAfter(const QString &style) const
{
    return inherited(m_paragraphs, style, &Style::after, std::optional<bool>()).value_or(false);
}

bool PageBreakStyles::tableStartsPage(const QString &style) const
{
    return inherited(m_tables, style, &Style::before, std::optional<bool>()).value_or(false)
        || inherited(m_tables, style, &Style::masterPage, false);
}

bool PageBreakStyles::tableBreaksAfter(const QString &style) const
{
    return inherited(m_tables, style, &Style::after, std::optional<bool>()).value_or(false);
}
