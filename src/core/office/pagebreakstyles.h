#pragma once

#include <QHash>
#include <QString>

#include <optional>

class QXmlStreamReader;

// Which ODF styles start a page, as their own properties or their parents' say: a
// paragraph's or table's fo:break-before or page style of its own
// (style:master-page-name), and which end one (fo:break-after).
class PageBreakStyles
{
public:
    // At a style:style start element: reads it to its end.
    void read(QXmlStreamReader &xml);
    // The style:style elements under the part's element `under` ("styles" of styles.xml,
    // "automatic-styles" of content.xml; both of a flat document).
    void readPart(const QByteArray &part, const QString &under);

    // The common styles of styles.xml and the automatic styles of content.xml.
    static PageBreakStyles ofDocument(const QByteArray &content, const QByteArray &styles);

    // A paragraph style's fo:break-before="page".
    bool breaksBefore(const QString &style) const;
    // That, or a page style of its own: the paragraph starts a page.
    bool startsPage(const QString &style) const;
    bool breaksAfter(const QString &style) const;
    bool tableStartsPage(const QString &style) const;
    bool tableBreaksAfter(const QString &style) const;

private:
    struct Style
    {
        QString parent;
        std::optional<bool> before;
        std::optional<bool> after;
        bool masterPage = false;
    };
    // The first of the style's and its parents' values that is set.
    template <class Value>
    Value inherited(const QHash<QString, Style> &styles, const QString &style, Value Style::*member, Value none) const;

    QHash<QString, Style> m_paragraphs;
    QHash<QString, Style> m_tables;
};
