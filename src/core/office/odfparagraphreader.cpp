#include "office/odfparagraphreader.h"

#include "office/odfdepthguard.h"
#include "office/odfmixedcontent.h"
#include "office/odfnames.h"
#include "office/odfwhitespace.h"
#include "office/pagebreakstyles.h"

#include <QSet>
#include <QXmlStreamReader>

#include <utility>

namespace {

const QString &TextNs = OdfNames::TextNs;
const QString &TableNs = OdfNames::TableNs;
const QString &OfficeNs = OdfNames::OfficeNs;

// Elements of the body that hold paragraphs: lists and sections.
const QSet<QString> &containers()
{
    static const QSet<QString> names = {QStringLiteral("list"), QStringLiteral("list-item"), QStringLiteral("list-header"),
                                        QStringLiteral("numbered-paragraph"), QStringLiteral("section"),
                                        QStringLiteral("index-title")};
    return names;
}

// Indexes the office made: their paragraphs are no headings or captions of the text.
const QSet<QString> &indexes()
{
    static const QSet<QString> names = {QStringLiteral("table-of-content"), QStringLiteral("illustration-index"),
                                        QStringLiteral("table-index"), QStringLiteral("alphabetical-index"),
                                        QStringLiteral("user-index"), QStringLiteral("object-index"), QStringLiteral("bibliography")};
    return names;
}

// The outline's levels that show a label: a number format, or a prefix or suffix of their own.
QSet<int> numberedOutlineLevels(const QByteArray &stylesPart)
{
    QSet<int> levels;
    QXmlStreamReader xml(stylesPart);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("outline-level-style") || xml.namespaceUri() != TextNs)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.value(OdfNames::StyleNs, QStringLiteral("num-format")).isEmpty()
            || !attributes.value(OdfNames::StyleNs, QStringLiteral("num-prefix")).isEmpty()
            || !attributes.value(OdfNames::StyleNs, QStringLiteral("num-suffix")).isEmpty())
            levels.insert(attributes.value(TextNs, QStringLiteral("level")).toInt());
    }
    return levels;
}

class BodyReader
{
public:
    BodyReader(QXmlStreamReader &xml, const PageBreakStyles &styles, const QSet<int> &numberedOutline, OdfParagraphReader::Result &result)
        : m_xml(xml), m_styles(styles), m_numberedOutline(numberedOutline), m_result(result)
    {
    }

    // At office:text: its children to its end.
    void readBody()
    {
        readBlocks(false);
        m_result.lastPage = m_page + m_pendingBreaks;
    }

private:
    void readBlocks(bool inIndex)
    {
        const OdfDepthGuard deeper(m_depth);
        while (m_xml.readNextStartElement()) {
            const QString name = m_xml.name().toString();
            const bool text = m_xml.namespaceUri() == TextNs;
            if (text && (name == QLatin1String("p") || name == QLatin1String("h")))
                readParagraph(name == QLatin1String("h"), inIndex);
            else if (m_xml.namespaceUri() == TableNs && name == QLatin1String("table"))
                readTable(inIndex);
            else if (text && name == QLatin1String("soft-page-break"))
                breakPage();
            else if (text && name == QLatin1String("number"))
                m_label = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (text && (name == QLatin1String("list") || name == QLatin1String("numbered-paragraph")))
                readList(name, inIndex);
            else if (text && containers().contains(name))
                readItem(name, inIndex);
            else if (text && indexes().contains(name))
                readIndex();
            else
                m_xml.skipCurrentElement(); // declarations, drawings anchored to the page, forms
        }
    }

    // A numbered paragraph is a list item of its own.
    void readList(const QString &name, bool inIndex)
    {
        ++m_lists;
        readItem(name, inIndex);
        --m_lists;
    }

    // An item's label is the one its text:number shows, for its first paragraph only.
    void readItem(const QString &name, bool inIndex)
    {
        if (name != QLatin1String("section") && name != QLatin1String("index-title"))
            m_label.clear();
        readBlocks(inIndex);
        m_label.clear();
    }

    // Its body and title; its source holds no text.
    void readIndex()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("index-body") || m_xml.name() == QLatin1String("index-title"))
                readBlocks(true);
            else
                m_xml.skipCurrentElement();
        }
    }

    // Styles break pages before and after a table of the body, never inside one.
    void readTable(bool inIndex)
    {
        const QString style = m_xml.attributes().value(TableNs, QStringLiteral("style-name")).toString();
        const bool ofTheBody = m_tables == 0;
        if (ofTheBody && (m_styles.tableStartsPage(style) || m_breakAfter))
            breakHard();
        ++m_tables;
        readRows(inIndex);
        --m_tables;
        if (ofTheBody)
            m_breakAfter = m_styles.tableBreaksAfter(style);
        m_started = true;
    }

    void readRows(bool inIndex)
    {
        const OdfDepthGuard deeper(m_depth);
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("table-row"))
                readRow(inIndex);
            else if (name == QLatin1String("table-header-rows") || name == QLatin1String("table-rows") || name == QLatin1String("table-row-group"))
                readRows(inIndex);
            else if (name == QLatin1String("soft-page-break"))
                breakPage();
            else
                m_xml.skipCurrentElement(); // columns, titles
        }
    }

    // A row split over pages has the office's mark in each of its cells: every cell starts
    // where the row does, and the row ends where its longest cell does.
    void readRow(bool inIndex)
    {
        const qint64 startPage = m_page;
        const qint64 startBreaks = m_pendingBreaks;
        qint64 end = startPage + startBreaks;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("table-cell")) {
                m_page = startPage;
                m_pendingBreaks = startBreaks;
                readBlocks(inIndex);
                end = std::max(end, m_page + m_pendingBreaks);
            } else {
                m_xml.skipCurrentElement(); // covered cells
            }
        }
        m_page = end;
        m_pendingBreaks = 0;
    }

    // A break before a paragraph's first character puts the paragraph on the next page.
    void breakPage()
    {
        ++m_pendingBreaks;
        m_xml.skipCurrentElement();
    }

    // The office marks the pages its layout breaks, never those a style breaks: each of
    // those is a page more. Nothing breaks before the first page.
    void breakHard()
    {
        if (m_started)
            ++m_pendingBreaks;
    }

    void readParagraph(bool heading, bool inIndex)
    {
        const QString style = m_xml.attributes().value(TextNs, QStringLiteral("style-name")).toString();
        if (m_tables == 0) {
            if (m_styles.startsPage(style) || m_breakAfter)
                breakHard();
            m_breakAfter = m_styles.breaksAfter(style);
        }
        m_started = true;
        DocumentParagraph paragraph;
        paragraph.inIndex = inIndex;
        if (heading) {
            const auto level = m_xml.attributes().value(TextNs, QStringLiteral("outline-level"));
            paragraph.outlineLevel = level.isEmpty() ? 1 : std::clamp(level.toInt(), 0, 10);
            if (m_lists == 0 && m_numberedOutline.contains(paragraph.outlineLevel)
                && m_xml.attributes().value(TextNs, QStringLiteral("is-list-header")) != QLatin1String("true"))
                m_result.labelsShown = false;
        }
        paragraph.listLabel = std::exchange(m_label, QString()).trimmed();
        m_page += m_pendingBreaks;
        m_pendingBreaks = 0;
        paragraph.page = m_page;
        m_paragraph = &paragraph;
        m_skipSpace = true;
        readInline();
        m_paragraph = nullptr;
        paragraph.bodyOffset = m_offset;
        m_offset += paragraph.text.size() + 1;
        m_result.paragraphs.append(paragraph);
    }

    void readInline()
    {
        OdfMixedContent::read(m_xml, m_depth, [this](QStringView characters) { characterData(characters); }, [this] { readInlineElement(); });
    }

    // Characters as they stand: spaces of text:s, a tab, a line break.
    void text(const QString &characters)
    {
        m_paragraph->text += characters;
        m_skipSpace = false;
    }

    void characterData(QStringView characters) { m_paragraph->text += OdfWhitespace::collapse(characters, m_skipSpace); }

    void readInlineElement()
    {
        const QString name = m_xml.name().toString();
        if (m_xml.namespaceUri() != TextNs) {
            m_xml.skipCurrentElement(); // frames, drawings, annotations: no characters of the text
            return;
        }
        if (name == QLatin1String("span") || name == QLatin1String("a") || name == QLatin1String("meta") || name == QLatin1String("ruby")
            || name == QLatin1String("ruby-base")) {
            readInline();
        } else if (const std::optional<QString> spacing = OdfMixedContent::spacing(m_xml)) {
            text(*spacing);
        } else if (name == QLatin1String("soft-page-break")) {
            // Inside the paragraph it puts the rest on the next page, not the paragraph's start.
            if (m_paragraph->text.isEmpty())
                m_paragraph->page = ++m_page;
            else
                ++m_pendingBreaks;
            m_xml.skipCurrentElement();
        } else if (OdfNames::marks().contains(name) || name == QLatin1String("change") || name == QLatin1String("change-start")
                   || name == QLatin1String("change-end") || name == QLatin1String("number")) {
            m_xml.skipCurrentElement();
        } else if (name == QLatin1String("note")) {
            readNote();
        } else {
            // A field shows its value.
            const QString sequence = name == QLatin1String("sequence") ? m_xml.attributes().value(TextNs, QStringLiteral("name")).toString() : QString();
            const QString shown = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!sequence.isEmpty() && m_paragraph->sequence.isEmpty()) {
                m_paragraph->sequence = sequence;
                m_paragraph->sequenceValue = shown;
            }
            text(shown);
        }
    }

    // A footnote's or endnote's mark shows its number; its text is elsewhere.
    void readNote()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("note-citation"))
                text(m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
            else
                m_xml.skipCurrentElement();
        }
    }

    QXmlStreamReader &m_xml;
    const PageBreakStyles &m_styles;
    const QSet<int> &m_numberedOutline;
    OdfParagraphReader::Result &m_result;
    QString m_label; // of the list item being read, until its first paragraph
    int m_lists = 0; // the lists being read, one in another
    DocumentParagraph *m_paragraph = nullptr;
    qint64 m_offset = 0;
    qint64 m_page = 1;
    qint64 m_pendingBreaks = 0;
    bool m_skipSpace = true;
    int m_tables = 0;          // the tables being read, one in another
    bool m_started = false;    // a paragraph came before
    bool m_breakAfter = false; // the paragraph before ends its page
    int m_depth = 0;
};

}

OdfParagraphReader::Result OdfParagraphReader::read(const QByteArray &content, const QByteArray &stylesPart)
{
    Result result;
    const PageBreakStyles styles = PageBreakStyles::ofDocument(content, stylesPart);
    const QSet<int> numberedOutline = numberedOutlineLevels(stylesPart);
    QXmlStreamReader xml(content);
    try {
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text") && xml.namespaceUri() == OfficeNs) {
                BodyReader(xml, styles, numberedOutline, result).readBody();
                result.ok = true;
                break;
            }
        }
    } catch (const OdfGiveUp &giveUp) {
        result = Result();
        result.message = giveUp.reason;
        return result;
    }
    if (xml.hasError() || !result.ok) {
        result = Result();
        result.message = xml.hasError() ? xml.errorString() : QStringLiteral("нет текста документа");
    }
    return result;
}

bool OdfParagraphReader::addLabels(QList<DocumentParagraph> &paragraphs, QString plainText)
{
    if (plainText.startsWith(QChar(0xFEFF)))
        plainText.remove(0, 1);
    const QStringList lines = plainText.split(QLatin1Char('\n'));
    qsizetype line = 0;
    for (DocumentParagraph &paragraph : paragraphs) {
        const qsizetype count = paragraph.text.count(QLatin1Char('\n')) + 1;
        if (line + count > lines.size())
            return false;
        const QString shown = lines.mid(line, count).join(QLatin1Char('\n'));
        if (!shown.endsWith(paragraph.text))
            return false;
        paragraph.listLabel = shown.left(shown.size() - paragraph.text.size()).trimmed();
        line += count;
    }
    // Lines left over mean the lines were not the paragraphs'.
    for (; line < lines.size(); ++line)
        if (!lines.at(line).isEmpty())
            return false;
    return true;
}

QString OdfParagraphReader::bodyText(const QList<DocumentParagraph> &paragraphs)
{
    QStringList texts;
    texts.reserve(paragraphs.size());
    for (const DocumentParagraph &paragraph : paragraphs)
        texts.append(paragraph.text);
    return texts.join(QLatin1Char('\n'));
}
