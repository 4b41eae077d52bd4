/*
 * Turns the body of an .odt into the same sequence of parts the office hands out (text runs,
 * fields, note marks, anchored objects, paragraph, cell and row ends, page breaks), together with
 * the body's shown text, read straight from content.xml. read opens the zip and passes content.xml
 * and, if present, styles.xml to readParts. readParts first builds PageBreakStyles from both
 * parts, then scans content.xml and hands the office:text element to a BodyReader. BodyReader
 * walks blocks, paragraphs, inline elements and tables recursively, appending to one shared Result
 * and carrying a whitespace flag across calls. Tracked changes, hidden text or any element without
 * a rule throws OdfGiveUp, which readParts turns into an empty Result carrying only the reason.
 */
#include "office/odttextreader.h"

#include "office/odfdepthguard.h"
#include "office/odfmixedcontent.h"
#include "office/odfnames.h"
#include "office/odfwhitespace.h"
#include "office/pagebreakstyles.h"
#include "office/ziparchive.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// References bound to the shared namespace URIs, so the comparisons below stay short.
const QString &TextNs = OdfNames::TextNs;
const QString &TableNs = OdfNames::TableNs;
const QString &OfficeNs = OdfNames::OfficeNs;
const QString &DrawNs = OdfNames::DrawNs;

using Kind = WriterTextPart::Kind;

// Word's codes of the fields the office knows by the same meaning; every other field the
// reader knows has none.
const QHash<QString, QString> &fieldCodes()
{
    // Built once, on the first call. A name present with an empty code is still a known field:
    // readInlineElement keeps its shown text as a Field part with an empty code. Only names absent
    // from this table make the reader give up. Date and time share one code, as do the four
    // reference kinds.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("page-number"), QStringLiteral(" PAGE ")},
        {QStringLiteral("page-count"), QStringLiteral(" NUMPAGES ")},
        {QStringLiteral("date"), QStringLiteral(" DATE ")},
        {QStringLiteral("time"), QStringLiteral(" DATE ")},
        {QStringLiteral("file-name"), QStringLiteral(" FILENAME ")},
        {QStringLiteral("author-name"), QStringLiteral(" AUTHOR ")},
        {QStringLiteral("author-initials"), QStringLiteral(" AUTHOR ")},
        {QStringLiteral("title"), QStringLiteral(" TITLE ")},
        {QStringLiteral("reference-ref"), QStringLiteral(" REF ")},
        {QStringLiteral("bookmark-ref"), QStringLiteral(" REF ")},
        {QStringLiteral("sequence-ref"), QStringLiteral(" REF ")},
        {QStringLiteral("note-ref"), QStringLiteral(" REF ")},
        {QStringLiteral("sequence"), QString()},
        {QStringLiteral("chapter"), QString()},
        {QStringLiteral("subject"), QString()},
        {QStringLiteral("description"), QString()},
        {QStringLiteral("keywords"), QString()},
        {QStringLiteral("initial-creator"), QString()},
        {QStringLiteral("creation-date"), QString()},
        {QStringLiteral("creation-time"), QString()},
        {QStringLiteral("variable-get"), QString()},
        {QStringLiteral("variable-set"), QString()},
        {QStringLiteral("user-field-get"), QString()},
        {QStringLiteral("expression"), QString()},
        {QStringLiteral("text-input"), QString()},
        {QStringLiteral("placeholder"), QString()},
        {QStringLiteral("template-name"), QString()},
        {QStringLiteral("word-count"), QString()},
        {QStringLiteral("paragraph-count"), QString()},
        {QStringLiteral("character-count"), QString()},
        {QStringLiteral("table-count"), QString()},
        {QStringLiteral("image-count"), QString()},
        {QStringLiteral("object-count"), QString()},
    };
    return codes;
}

// Elements of the body that hold paragraphs of the body: lists, sections, indexes' bodies.
const QSet<QString> &containers()
{
    // Looked up only for text-namespace elements. readBlocks descends into each one, so the
    // paragraphs and tables inside them land in the flat part list as if they stood at body level.
    static const QSet<QString> names = {
        QStringLiteral("list"), QStringLiteral("list-item"), QStringLiteral("list-header"), QStringLiteral("numbered-paragraph"),
        QStringLiteral("section"), QStringLiteral("index-body"), QStringLiteral("index-title"),
        QStringLiteral("table-of-content"), QStringLiteral("illustration-index"), QStringLiteral("table-index"),
        QStringLiteral("alphabetical-index"), QStringLiteral("user-index"), QStringLiteral("object-index"),
        QStringLiteral("bibliography"),
    };
    return names;
}

// Declarations and sources of the body that hold no text of it.
const QSet<QString> &declarations()
{
    // readBlocks skips these whole, so whatever their children hold never reaches parts or
    // shownText.
    static const QSet<QString> names = {
        QStringLiteral("sequence-decls"), QStringLiteral("variable-decls"), QStringLiteral("user-field-decls"),
        QStringLiteral("dde-connection-decls"), QStringLiteral("table-of-content-source"), QStringLiteral("illustration-index-source"),
        QStringLiteral("table-index-source"), QStringLiteral("alphabetical-index-source"), QStringLiteral("user-index-source"),
        QStringLiteral("object-index-source"), QStringLiteral("bibliography-source"), QStringLiteral("alphabetical-index-auto-mark-file"),
    };
    return names;
}

// Holds the XML reader positioned inside office:text, the style table and the Result it fills; one
// instance reads one body.
class BodyReader
{
public:
    BodyReader(QXmlStreamReader &xml, const PageBreakStyles &styles, OdtTextReader::Result &result)
        : m_xml(xml), m_styles(styles), m_result(result)
    {
    }

    // At office:text: its children to its end.
    void readBody() { readBlocks(); }

private:
    // Adjacent text merges into the last part when that part is text, so a paragraph split over
    // spans still yields one Text part: "ab" then "cd" gives one part "abcd". Every appended
    // character also goes into shownText, which keeps the two in step. Empty input adds nothing,
    // so no empty Text part is ever created here.
    void append(const QString &characters)
    {
        if (characters.isEmpty())
            return;
        QList<WriterTextPart> &parts = m_result.parts;
        if (!parts.isEmpty() && parts.last().kind == Kind::Text)
            parts.last().text += characters;
        else
            parts.append({Kind::Text, characters, {}});
        m_result.shownText += characters;
    }

    // Characters as they stand: spaces of text:s, a tab, a line break.
    void text(const QString &characters)
    {
        append(characters);
        // Literal characters end a whitespace run, so a space that follows in character data is
        // kept rather than dropped.
        m_skipSpace = false;
    }

    // Raw character data is collapsed by OdfWhitespace, which is given m_skipSpace so the result
    // can depend on what came before this piece.
    void characterData(QStringView characters) { append(OdfWhitespace::collapse(characters, m_skipSpace)); }

    void readBlocks()
    {
        // The guard counts this level in m_depth. Tables and inline content count in the same
        // variable, so nesting across lists, sections, tables and spans is counted as one depth.
        const OdfDepthGuard deeper(m_depth);
        // Consumes start elements until this element's end. Each branch must leave the reader at
        // the end of the child it handled, or the loop would misread the rest.
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name().toString();
            const auto ns = m_xml.namespaceUri();
            // Headings are read exactly like paragraphs; the parts keep no distinction between
            // them.
            if (ns == TextNs && (name == QLatin1String("p") || name == QLatin1String("h")))
                readParagraph();
            else if (ns == TableNs && name == QLatin1String("table"))
                readTable();
            else if (ns == TextNs && containers().contains(name))
                readBlocks();
            else if ((ns == TextNs && (declarations().contains(name) || name == QLatin1String("soft-page-break")))
                     || (ns == OfficeNs && name == QLatin1String("forms")) || ns == DrawNs)
                m_xml.skipCurrentElement(); // page-anchored drawings are no part of the body's text
            else
                throw OdfGiveUp(QStringLiteral("элемент %1 в тексте").arg(name));
        }
    }

    void readParagraph()
    {
        // An absent style-name gives an empty string, which breaksBefore resolves to false.
        const QString style = m_xml.attributes().value(TextNs, QStringLiteral("style-name")).toString();
        // The PageBreak part goes ahead of the paragraph's content, so the break precedes that
        // paragraph's text in the parts.
        if (m_styles.breaksBefore(style))
            m_result.parts.append({Kind::PageBreak, {}, {}});
        // The leading whitespace of each paragraph is dropped: the flag is reset before its
        // content is read.
        m_skipSpace = true;
        readInline();
        // Every paragraph ends with a ParagraphEnd part, even an empty one; readRow may later
        // relabel the last one as CellEnd.
        m_result.parts.append({Kind::ParagraphEnd, {}, {}});
    }

    void readInline()
    {
        // OdfMixedContent drives the loop over this element's content. It sends text to
        // characterData and each child start element to readInlineElement, which must consume that
        // child fully.
        OdfMixedContent::read(m_xml, m_depth, [this](QStringView characters) { characterData(characters); }, [this] { readInlineElement(); });
    }

    void readInlineElement()
    {
        const QString name = m_xml.name().toString();
        const auto ns = m_xml.namespaceUri();
        if (ns == TextNs) {
            // Spans, links and meta add no part of their own: their content joins the paragraph
            // with the same whitespace state.
            if (name == QLatin1String("span") || name == QLatin1String("a") || name == QLatin1String("meta")) {
                readInline();
            } else if (const std::optional<QString> spacing = OdfMixedContent::spacing(m_xml)) {
                // Spacing elements go through text() so they are kept as written and clear the
                // skip flag.
                text(*spacing);
            } else if (OdfNames::marks().contains(name) || name == QLatin1String("soft-page-break") || name == QLatin1String("number")) {
                // A list's label, where a writer stored it, is no text of the paragraph.
                m_xml.skipCurrentElement();
            } else if (name == QLatin1String("note")) {
                // A note yields a single mark; its body's paragraphs are not read as body text.
                readNote();
            } else if (const auto code = fieldCodes().constFind(name); code != fieldCodes().cend()) {
                // The shown text is the whole element text, nested elements included. For example,
                // a page-number field reading "3" gives a Field part with text "3" and code " PAGE
                // ". It goes into shownText directly, not through append, so it never merges with
                // a neighbouring Text part.
                const QString shown = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                m_result.parts.append({Kind::Field, shown, *code});
                m_result.shownText += shown;
                // A field counts as visible content, so whitespace after it is not dropped.
                m_skipSpace = false;
            } else {
                throw OdfGiveUp(QStringLiteral("элемент %1 в абзаце").arg(name));
            }
        } else if (ns == DrawNs && name == QLatin1String("a")) {
            // A drawing wrapped in a link has no rule, so the read gives up.
            throw OdfGiveUp(QStringLiteral("рисунок со ссылкой"));
        } else if (ns == DrawNs) {
            // A frame anchored to a character (or as one) is a piece of its paragraph.
            const auto anchor = m_xml.attributes().value(TextNs, QStringLiteral("anchor-type"));
            // Only frames anchored as-char or to a char become an Object part. Frames anchored to
            // the paragraph or page are skipped without a trace. Neither kind adds anything to
            // shownText.
            if (anchor == QLatin1String("as-char") || anchor == QLatin1String("char"))
                m_result.parts.append({Kind::Object, {}, {}});
            m_xml.skipCurrentElement();
        } else if (ns == OfficeNs && (name == QLatin1String("annotation") || name == QLatin1String("annotation-end"))) {
            // Comments and their end marks add nothing to parts or text.
            m_xml.skipCurrentElement();
        } else {
            // Elements of any other namespace inside a paragraph abort the read.
            throw OdfGiveUp(QStringLiteral("элемент %1 в абзаце").arg(name));
        }
    }

    // A footnote's or endnote's mark; the office's body text shows its number.
    void readNote()
    {
        // The NoteMark is appended before the children are read. Only the citation's text goes
        // into shownText, and no part receives it. The note body is skipped, so its paragraphs
        // never reach the parts. Children are matched by local name only.
        m_result.parts.append({Kind::NoteMark, {}, {}});
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("note-citation"))
                m_result.shownText += m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                m_xml.skipCurrentElement();
        }
    }

    // Repeated rows and cells stand for several: the reader gives up on them.
    void refuseRepeats(const char *attribute)
    {
        // A missing attribute reads as 0, so only an explicit count of 2 or more refuses:
        // number-rows-repeated="3" throws, while "1" passes.
        if (m_xml.attributes().value(TableNs, QLatin1String(attribute)).toInt() > 1)
            throw OdfGiveUp(QStringLiteral("повторенные строки или ячейки таблицы"));
    }

    void readTable()
    {
        // Used both for table:table and for row groups and header rows. These are walked
        // recursively, so their rows join the same flat sequence. Children are matched by local
        // name only.
        const OdfDepthGuard deeper(m_depth);
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("table-row")) {
                // Checked before the row is read, so a repeated row gives up before any of its
                // parts are added.
                refuseRepeats("number-rows-repeated");
                readRow();
            }
            else if (name == QLatin1String("table-header-rows") || name == QLatin1String("table-rows")
                     || name == QLatin1String("table-row-group"))
                readTable();
            else if (name == QLatin1String("table-columns") || name == QLatin1String("table-column")
                     || name == QLatin1String("table-column-group") || name == QLatin1String("table-header-columns")
                     || name == QLatin1String("title") || name == QLatin1String("desc"))
                m_xml.skipCurrentElement();
            else
                throw OdfGiveUp(QStringLiteral("элемент %1 в таблице").arg(name.toString()));
        }
    }

    void readRow()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("table-cell")) {
                refuseRepeats("number-columns-repeated");
                // Spanning cells would break the one-to-one order of cells, so their mere presence
                // gives up, whatever the span value.
                if (m_xml.attributes().hasAttribute(TableNs, QStringLiteral("number-rows-spanned"))
                    || m_xml.attributes().hasAttribute(TableNs, QStringLiteral("number-columns-spanned")))
                    throw OdfGiveUp(QStringLiteral("объединенные ячейки"));
                // A cell's content is read as blocks, so paragraphs, lists and nested tables
                // inside it are all accepted.
                readBlocks();
                // The cell's last paragraph mark is its cell mark.
                if (!m_result.parts.isEmpty() && m_result.parts.last().kind == Kind::ParagraphEnd)
                    m_result.parts.last().kind = Kind::CellEnd;
            } else if (m_xml.name() == QLatin1String("covered-table-cell")) {
                // A covered cell only exists beside a spanning one, so it gives up for the same
                // reason.
                throw OdfGiveUp(QStringLiteral("объединенные ячейки"));
            } else {
                // Other row children are skipped without a part.
                m_xml.skipCurrentElement();
            }
        }
        // Each row ends with a RowEnd part after its cells, even a row with no cells.
        m_result.parts.append({Kind::RowEnd, {}, {}});
    }

    QXmlStreamReader &m_xml;
    const PageBreakStyles &m_styles;
    OdtTextReader::Result &m_result;
    // True at a paragraph start; text() and fields clear it, and OdfWhitespace::collapse receives
    // it for every piece of character data.
    bool m_skipSpace = true;
    // Nesting count shared by every OdfDepthGuard and OdfMixedContent::read call of this body.
    int m_depth = 0;
};

}

QString OdtTextReader::withoutLineEnds(QString text)
{
    // Only '\n' is removed: "a\nb" becomes "ab".
    text.remove(QLatin1Char('\n'));
    return text;
}

OdtTextReader::Result OdtTextReader::read(const QString &path)
{
    Result result;
    QFile file(path);
    // A file that does not open gives ok false with the file's own error text.
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = file.errorString();
        return result;
    }
    ZipArchive archive(file);
    // content.xml is required; without it, the archive's message is returned.
    const ContainerPart content = archive.read(QStringLiteral("content.xml"));
    if (!content.ok()) {
        result.message = content.message;
        return result;
    }
    // styles.xml is optional. When it cannot be read, empty data is passed, and PageBreakStyles
    // then knows only the automatic styles.
    const ContainerPart common = archive.read(QStringLiteral("styles.xml"));
    return readParts(content.data, common.ok() ? common.data : QByteArray());
}

OdtTextReader::Result OdtTextReader::readParts(const QByteArray &content, const QByteArray &stylesPart)
{
    Result result;
    // Styles are built before the body is read, since readParagraph consults them for each
    // paragraph.
    const PageBreakStyles styles = PageBreakStyles::ofDocument(content, stylesPart);
    QXmlStreamReader xml(content);
    try {
        // Scanning continues after the body, so tracked changes or hidden text outside office:text
        // also make the read give up.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (xml.namespaceUri() == TextNs && (xml.name() == QLatin1String("tracked-changes") || xml.name() == QLatin1String("hidden-text")
                                                     || xml.name() == QLatin1String("hidden-paragraph")))
                    throw OdfGiveUp(QStringLiteral("исправления или скрытый текст"));
                if (xml.name() == QLatin1String("text") && xml.namespaceUri() == OfficeNs) {
                    // BodyReader returns with the reader at the end of office:text, and the scan
                    // resumes from there.
                    BodyReader(xml, styles, result).readBody();
                    result.ok = !xml.hasError();
                    // Line ends are stripped once, after the whole body, in the same form the
                    // caller compares.
                    result.shownText = withoutLineEnds(result.shownText);
                }
            }
        }
    } catch (const OdfGiveUp &giveUp) {
        // Any give-up discards the partial parts: the caller sees ok false with only the reason.
        result = Result();
        result.message = giveUp.reason;
        return result;
    }
    // An XML error anywhere, even after a fully read body, also discards the result.
    if (xml.hasError()) {
        result = Result();
        result.message = xml.errorString();
    }
    return result;
}
