/*
 * Rebuilds the main text of a .docx body character by character, together with the positions of
 * its table row marks, in the same TextPositions form as the .doc reader. DocxTextReader::read
 * parses word/document.xml, collects the main part's relationship targets and hands the body to
 * BodyWalker. The walker visits paragraphs and tables in document order and appends everything to
 * one shared string: paragraph, section, cell and row marks, field begin, separator and end
 * characters around field codes, and single characters for tabs, breaks, drawings, objects and
 * note references. eachElement lets every step look through grouping elements, so their content
 * counts as if it stood directly in the parent.
 */
#include "office/docxtextreader.h"

#include "office/wordmarks.h"
#include "office/ziparchive.h"
#include "xml/xmldocument.h"

#include <QHash>

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// Each vocabulary has two accepted namespaces, and an element matches by its local name together
// with either one.
const char *const WordNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main",
};
const char *const RelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships",
};
const char *const DrawingNamespaces[] = {
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
    "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
};
const char *const CompatibilityNamespace = "http://schemas.openxmlformats.org/markup-compatibility/2006";
const char *const OfficeNamespace = "urn:schemas-microsoft-com:office:office";

const QString MainPart = QStringLiteral("word/document.xml");
const QString MainRelationships = QStringLiteral("word/_rels/document.xml.rels");

// A node with no namespace, or a namespace without an href, never matches.
template<size_t N>
bool inNamespace(const xmlNode *node, const char *const (&namespaces)[N])
{
    if (!node->ns || !node->ns->href)
        return false;
    const char *href = reinterpret_cast<const char *>(node->ns->href);
    return std::any_of(std::begin(namespaces), std::end(namespaces),
                       [href](const char *each) { return std::strcmp(href, each) == 0; });
}

bool named(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

bool isWord(const xmlNode *node, const char *name)
{
    return named(node, name) && inNamespace(node, WordNamespaces);
}

bool isWordAny(const xmlNode *node, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [node](const char *name) { return isWord(node, name); });
}

bool isCompatibility(const xmlNode *node, const char *name)
{
    return named(node, name) && node->ns && node->ns->href
        && std::strcmp(reinterpret_cast<const char *>(node->ns->href), CompatibilityNamespace) == 0;
}

// The value of an attribute in one of the given namespaces (or none, with an empty list).
template<size_t N>
QString attribute(const xmlNode *node, const char *name, const char *const (&namespaces)[N])
{
    // The first attribute of that name in an accepted namespace wins, so an unprefixed attribute
    // never matches here. The string from xmlNodeListGetString is freed once it has been
    // converted.
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        if (std::strcmp(reinterpret_cast<const char *>(attr->name), name) != 0)
            continue;
        if (!inNamespace(reinterpret_cast<const xmlNode *>(attr), namespaces))
            continue;
        xmlChar *value = xmlNodeListGetString(node->doc, attr->children, 1);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
        xmlFree(value);
        return text;
    }
    return {};
}

QString wordAttribute(const xmlNode *node, const char *name)
{
    return attribute(node, name, WordNamespaces);
}

// Only an attribute with no namespace at all matches, and a missing one gives an empty string.
QString plainAttribute(const xmlNode *node, const char *name)
{
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        if (!attr->ns && std::strcmp(reinterpret_cast<const char *>(attr->name), name) == 0) {
            xmlChar *value = xmlNodeListGetString(node->doc, attr->children, 1);
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
            xmlFree(value);
            return text;
        }
    }
    return {};
}

// Only these three spellings count as on; any other value, including an empty one, is off.
bool isOn(const QString &value)
{
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("on");
}

// All text below the node, entities resolved. The libxml2 buffer is freed after it is copied into
// the QString.
QString textOf(const xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return text;
}

const xmlNode *firstWordChild(const xmlNode *parent, const char *name)
{
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (isWord(child, name))
            return child;
    }
    return nullptr;
}

// Markup compatibility: one branch only, the first choice (Word's own output puts the
// richer form first and a fallback after it; both count alike).
const xmlNode *chosenBranch(const xmlNode *alternate)
{
    // A Fallback is used only when there is no Choice. With neither, nothing under the
    // AlternateContent counts.
    const xmlNode *fallback = nullptr;
    for (const xmlNode *child = alternate->children; child; child = child->next) {
        if (isCompatibility(child, "Choice"))
            return child;
        if (isCompatibility(child, "Fallback") && !fallback)
            fallback = child;
    }
    return fallback;
}

// Calls visit for each element child, looking through the elements that only group
// content: content controls, custom XML, smart tags, revisions, bidirectional wrappers.
template<class Visit>
void eachElement(const xmlNode *parent, const Visit &visit)
{
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        // These wrappers are walked recursively in place, so a paragraph inside an ins, or a run
        // inside a smartTag, reaches visit like a direct child.
        if (isWordAny(child, {"customXml", "smartTag", "ins", "del", "moveFrom", "moveTo", "dir", "bdo", "sdtContent"})) {
            eachElement(child, visit);
        } else if (isWord(child, "sdt")) {
            // Only an sdt's content is walked, so its properties add no text.
            if (const xmlNode *content = firstWordChild(child, "sdtContent"))
                eachElement(content, visit);
        } else if (isCompatibility(child, "AlternateContent")) {
            if (const xmlNode *branch = chosenBranch(child))
                eachElement(branch, visit);
        } else {
            visit(child);
        }
    }
}

QString quoted(QString value)
{
    // Doubles each backslash and wraps the value in quotation marks.
    return QLatin1Char('"') + value.replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('"');
}

// Appends the body's characters to text in document order and records in rowMarks the index of
// each row's mark. m_lastParagraphMark remembers where the last paragraph mark was written, so a
// cell can turn its closing paragraph mark into its cell mark.
class BodyWalker
{
public:
    explicit BodyWalker(const QHash<QString, QString> &links) : m_links(links) {}

    void blocks(const xmlNode *parent)
    {
        eachElement(parent, [this](const xmlNode *node) {
            if (isWord(node, "p"))
                paragraph(node);
            else if (isWord(node, "tbl"))
                table(node);
        });
    }

    QString text;
    QList<qint64> rowMarks;

private:
    void paragraph(const xmlNode *p)
    {
        inlines(p);
        // A paragraph that ends a section ends with the section mark instead of '\r'.
        const xmlNode *properties = firstWordChild(p, "pPr");
        const bool endsSection = properties && firstWordChild(properties, "sectPr");
        // Set before appending, so it indexes the mark itself.
        m_lastParagraphMark = text.size();
        text.append(QChar(endsSection ? 0x0c : 0x0d));
    }

    void table(const xmlNode *tbl)
    {
        eachElement(tbl, [this](const xmlNode *node) {
            if (isWord(node, "tr"))
                row(node);
        });
        // After a table, the last character is a row mark, so a cell that ends right after a
        // nested table gets a cell mark of its own.
        m_lastParagraphMark = -1;
    }

    void row(const xmlNode *tr)
    {
        eachElement(tr, [this](const xmlNode *node) {
            if (isWord(node, "tc"))
                cell(node);
        });
        // The row mark's index is recorded just before it is appended after the cells. Example: a
        // row of cells "a" and "b" gives a, cell mark, b, cell mark, and the row mark at index 4.
        rowMarks.append(text.size());
        text.append(QChar(WordMarks::CellMark));
    }

    // The cell's last paragraph mark is its cell mark.
    void cell(const xmlNode *tc)
    {
        m_lastParagraphMark = -1;
        blocks(tc);
        // The mark is replaced only when the cell's very last character is its paragraph mark. An
        // empty cell, or one that ends in a table, gets a new cell mark appended.
        if (m_lastParagraphMark >= 0 && m_lastParagraphMark == text.size() - 1)
            text[m_lastParagraphMark] = QChar(WordMarks::CellMark);
        else
            text.append(QChar(WordMarks::CellMark));
        m_lastParagraphMark = -1;
    }

    void inlines(const xmlNode *parent)
    {
        eachElement(parent, [this](const xmlNode *node) {
            if (isWord(node, "r"))
                run(node);
            else if (isWord(node, "hyperlink"))
                hyperlink(node);
            else if (isWord(node, "fldSimple"))
                field(wordAttribute(node, "instr"), node);
        });
    }

    // A field is laid out as begin mark, code, separator, result, end mark. For fldSimple, instr
    // is the code and the element's children are the result.
    void field(const QString &code, const xmlNode *result)
    {
        text.append(QChar(WordMarks::FieldBegin));
        text.append(code);
        text.append(QChar(WordMarks::FieldSeparator));
        inlines(result);
        text.append(QChar(WordMarks::FieldEnd));
    }

    // Word holds a hyperlink as a HYPERLINK field: its code counts, though the file
    // stores only the target (as Word writes the code itself).
    void hyperlink(const xmlNode *link)
    {
        // The relationship id is looked up in the main part's targets, and an unknown id gives an
        // empty target.
        const QString target = m_links.value(attribute(link, "id", RelationshipNamespaces));
        const QString anchor = wordAttribute(link, "anchor");
        // With neither a target nor an anchor, the hyperlink adds only its runs and no field.
        if (target.isEmpty() && anchor.isEmpty()) {
            inlines(link);
            return;
        }
        QString code = QStringLiteral(" HYPERLINK ");
        if (!target.isEmpty())
            code += quoted(target) + QLatin1Char(' ');
        // Switches are written in this fixed order, each followed by a space. Example: target T
        // and anchor A give the code ' HYPERLINK "T" \l "A" '.
        const std::pair<const char *, const char *> switches[] = {{"anchor", "\\l "}, {"tgtFrame", "\\t "}, {"tooltip", "\\o "}};
        for (const auto &[name, flag] : switches) {
            const QString value = wordAttribute(link, name);
            if (!value.isEmpty())
                code += QLatin1String(flag) + quoted(value) + QLatin1Char(' ');
        }
        field(code, link);
    }

    void run(const xmlNode *r)
    {
        eachElement(r, [this](const xmlNode *node) { runContent(node); });
    }

    void runContent(const xmlNode *node)
    {
        // Deleted text and field-code text count like ordinary text.
        if (isWordAny(node, {"t", "delText", "instrText", "delInstrText"}))
            text.append(runText(node));
        else if (isWordAny(node, {"tab", "ptab"}))
            text.append(QLatin1Char('\t'));
        else if (isWord(node, "br"))
            text.append(breakCharacter(wordAttribute(node, "type")));
        else if (isWord(node, "cr"))
            text.append(QChar(WordMarks::LineBreak));
        else if (isWord(node, "fldChar"))
            fieldCharacter(wordAttribute(node, "fldCharType"));
        else if (isWord(node, "drawing"))
            text.append(QChar(isAnchoredDrawing(node) ? 0x08 : 0x01));
        else if (isWord(node, "pict"))
            text.append(QChar(isPositionedShape(node) ? 0x08 : 0x01));
        else if (isWord(node, "object"))
            object(node);
        else if (isWordAny(node, {"footnoteReference", "endnoteReference"}))
            noteReference(node);
        else if (isWord(node, "commentReference"))
            text.append(QChar(WordMarks::CommentReference));
        else if (isWord(node, "sym"))
            text.append(symbol(wordAttribute(node, "char")));
        else if (isWord(node, "noBreakHyphen"))
            text.append(QChar(WordMarks::NonBreakingHyphen));
        else if (isWord(node, "softHyphen"))
            text.append(QChar(WordMarks::OptionalHyphen));
    }

    // Without xml:space="preserve" the blanks around a text are markup, not text: Word
    // drops them on reading.
    static QString runText(const xmlNode *node)
    {
        QString value = textOf(node);
        // xmlNodeGetSpacePreserve also reads the nearest ancestor's xml:space, so a preserve set
        // higher up keeps the blanks too. Example: " a b " without it becomes "a b".
        if (xmlNodeGetSpacePreserve(const_cast<xmlNode *>(node)) == 1)
            return value;
        const auto isMarkupSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
        qsizetype from = 0;
        qsizetype to = value.size();
        while (from < to && isMarkupSpace(value[from]))
            ++from;
        while (to > from && isMarkupSpace(value[to - 1]))
            --to;
        return value.mid(from, to - from);
    }

    static QChar breakCharacter(const QString &type)
    {
        if (type == QLatin1String("page"))
            return QChar(WordMarks::PageBreak);
        if (type == QLatin1String("column"))
            return QChar(WordMarks::ColumnBreak);
        return QChar(WordMarks::LineBreak);
    }

    void fieldCharacter(const QString &type)
    {
        // Any other fldCharType, or none, adds nothing.
        if (type == QLatin1String("begin"))
            text.append(QChar(WordMarks::FieldBegin));
        else if (type == QLatin1String("separate"))
            text.append(QChar(WordMarks::FieldSeparator));
        else if (type == QLatin1String("end"))
            text.append(QChar(WordMarks::FieldEnd));
    }

    static bool isAnchoredDrawing(const xmlNode *drawing)
    {
        for (const xmlNode *child = drawing->children; child; child = child->next) {
            if (named(child, "anchor") && inNamespace(child, DrawingNamespaces))
                return true;
        }
        return false;
    }

    // A VML shape placed absolutely floats like an anchored drawing.
    static bool isPositionedShape(const xmlNode *pict)
    {
        for (const xmlNode *child = pict->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && plainAttribute(child, "style").contains(QLatin1String("position:absolute")))
                return true;
        }
        return false;
    }

    // An embedded object is an EMBED field whose result is the object's picture.
    void object(const xmlNode *node)
    {
        const xmlNode *ole = nullptr;
        for (const xmlNode *child = node->children; child && !ole; child = child->next) {
            if (named(child, "OLEObject") && child->ns && child->ns->href
                && std::strcmp(reinterpret_cast<const char *>(child->ns->href), OfficeNamespace) == 0)
                ole = child;
        }
        const QString progId = ole ? plainAttribute(ole, "ProgID") : QString();
        const QString type = ole ? plainAttribute(ole, "Type") : QString();
        // Without a ProgID, or with a Type other than Embed, the object is a single inline-object
        // character with no field. A missing Type counts as Embed.
        if (progId.isEmpty() || (!type.isEmpty() && type != QLatin1String("Embed"))) {
            text.append(QChar(WordMarks::InlineObject));
            return;
        }
        // Example: ProgID P gives begin, " EMBED P ", separator, the object character and end.
        text.append(QChar(WordMarks::FieldBegin) + QStringLiteral(" EMBED %1 ").arg(progId) + QChar(WordMarks::FieldSeparator) + QChar(WordMarks::InlineObject) + QChar(WordMarks::FieldEnd));
    }

    // A custom mark is text of its own that follows the reference; the reference adds nothing.
    void noteReference(const xmlNode *node)
    {
        if (!isOn(wordAttribute(node, "customMarkFollows")))
            text.append(QChar(WordMarks::NoteReference));
    }

    static QChar symbol(const QString &code)
    {
        bool ok = false;
        const uint value = code.toUInt(&ok, 16);
        // The char attribute is hexadecimal. A value that does not parse, is zero or exceeds 16
        // bits becomes 0xF000.
        return ok && value > 0 && value <= 0xFFFF ? QChar(char16_t(value)) : QChar(0xF000);
    }

    // Borrowed from the caller, so the hash must outlive the walker.
    const QHash<QString, QString> &m_links;
    qint64 m_lastParagraphMark = -1;
};

// Maps each relationship Id to its Target, looking only at the root's direct Relationship
// children. A missing or unparsable part leaves the map empty, and hyperlinks then yield a field
// only through their anchor.
QHash<QString, QString> relationshipTargets(ZipArchive &archive)
{
    QHash<QString, QString> targets;
    const ContainerPart member = archive.read(MainRelationships);
    if (!member.ok())
        return targets;
    const XmlParseResult parsed = XmlDocument::parse(member.data, MainRelationships, XmlDocument::Use::ReadOnly);
    if (!parsed.ok())
        return targets;
    for (const xmlNode *node = parsed.document.root().raw() ? parsed.document.root().raw()->children : nullptr; node;
         node = node->next) {
        if (named(node, "Relationship"))
            targets.insert(plainAttribute(node, "Id"), plainAttribute(node, "Target"));
    }
    return targets;
}

}

WordTextResult DocxTextReader::read(ZipArchive &archive)
{
    const ContainerPart member = archive.read(MainPart);
    if (member.missing)
        return WordTextReader::failure(QStringLiteral("файл не является документом Word (в архиве нет части %1)").arg(MainPart));
    if (!member.ok())
        return WordTextReader::failure(member.message);
    const XmlParseResult parsed = XmlDocument::parse(member.data, MainPart, XmlDocument::Use::ReadOnly);
    if (!parsed.ok())
        return WordTextReader::failure(QStringLiteral("часть %1 испорчена: %2").arg(MainPart, parsed.message));
    const xmlNode *root = parsed.document.root().raw();
    // The root must be Word's document element, and the body is its first body child.
    const xmlNode *body = root && isWord(root, "document") ? firstWordChild(root, "body") : nullptr;
    if (!body)
        return WordTextReader::failure(QStringLiteral("файл не является документом Word (нет тела документа)"));
    const QHash<QString, QString> links = relationshipTargets(archive);
    BodyWalker walker(links);
    walker.blocks(body);
    return {true, TextPositions(walker.text, walker.rowMarks), {}};
}
