#include "writertext.h"

#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "office/odttextreader.h"

#include <optional>

namespace writertext {

namespace {

Reference<text::XText> body(const Reference<frame::XModel> &model)
{
    return Reference<text::XTextDocument>(model, UNO_QUERY_THROW)->getText();
}

// The anchor of the table or frame that holds the place; none in a header or footnote.
Reference<text::XTextRange> anchorOf(const Reference<text::XTextRange> &place)
{
    const Reference<text::XText> text = place->getText();
    if (!text.is())
        throw OfficeCallError("the place belongs to no text");
    Reference<beans::XPropertySet> properties(text->createTextCursorByRange(place), UNO_QUERY_THROW);
    for (const char *holder : {"TextTable", "TextFrame"}) {
        uno::Any value;
        try {
            value = properties->getPropertyValue(rtl::OUString::createFromAscii(holder));
        } catch (const beans::UnknownPropertyException &) {
            continue;
        }
        Reference<text::XTextContent> content(value, UNO_QUERY);
        if (content.is())
            return content->getAnchor();
    }
    return {};
}

Reference<text::XTextViewCursor> viewCursor(const Reference<frame::XModel> &model)
{
    return Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
}

Reference<text::XText> cellText(const Reference<text::XTextTable> &table, const rtl::OUString &name)
{
    return Reference<text::XText>(table->getCellByName(name), UNO_QUERY_THROW);
}

// Each cell's text and its line end, as the body text holds a table.
QString tableText(const Reference<text::XTextTable> &table)
{
    QString text;
    for (const rtl::OUString &name : table->getCellNames())
        text += toQString(cellText(table, name)->getString()) + QLatin1Char('\n');
    return text;
}

// The body's text cursor starts after tables that open the document: their text is
// taken from their cells.
QString leadingTablesText(const Reference<frame::XModel> &model)
{
    QString text;
    Reference<container::XEnumeration> elements = Reference<container::XEnumerationAccess>(body(model), UNO_QUERY_THROW)->createEnumeration();
    while (elements->hasMoreElements()) {
        Reference<text::XTextTable> table(elements->nextElement(), UNO_QUERY);
        if (!table.is())
            break;
        text += tableText(table);
    }
    return text;
}

QString textUpTo(const Reference<text::XText> &text, const Reference<text::XTextRange> &place)
{
    Reference<text::XTextCursor> cursor = text->createTextCursor();
    cursor->gotoStart(false);
    cursor->gotoRange(place, true);
    return toQString(cursor->getString());
}

template<class Interface>
Reference<Interface> propertyOf(const Reference<beans::XPropertySet> &properties, const char *name)
{
    try {
        return Reference<Interface>(properties->getPropertyValue(rtl::OUString::createFromAscii(name)), UNO_QUERY);
    } catch (const beans::UnknownPropertyException &) {
        return {};
    }
}

// The body text before a table of the body: up to the end of the paragraph before it,
// and the tables in between. None when the table is not the body's own (nested).
std::optional<QString> textBeforeTable(const Reference<frame::XModel> &model, const Reference<text::XTextTable> &table)
{
    const Reference<text::XText> text = body(model);
    Reference<container::XEnumeration> elements = Reference<container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    Reference<text::XTextRange> lastParagraph;
    QString tablesSince;
    const Reference<uno::XInterface> wanted(table, UNO_QUERY);
    while (elements->hasMoreElements()) {
        const uno::Any element = elements->nextElement();
        Reference<text::XTextTable> each(element, UNO_QUERY);
        if (!each.is()) {
            lastParagraph.set(element, UNO_QUERY);
            tablesSince.clear();
            continue;
        }
        if (Reference<uno::XInterface>(each, UNO_QUERY) == wanted) {
            // Tables before the first paragraph are in tablesSince until a paragraph comes.
            const QString before = lastParagraph.is() ? leadingTablesText(model) + textUpTo(text, lastParagraph->getEnd()) + QLatin1Char('\n') : QString();
            return before + tablesSince;
        }
        tablesSince += tableText(each);
    }
    return std::nullopt;
}

}

QString bodyText(const Reference<frame::XModel> &model)
{
    Reference<text::XTextCursor> cursor = body(model)->createTextCursor();
    cursor->gotoStart(false);
    cursor->gotoEnd(true);
    return leadingTablesText(model) + toQString(cursor->getString());
}

namespace {

// A table in a frame in a table is three steps out; deeper nesting has no place.
constexpr int MaxAnchorSteps = 4;

QString textBeforePlace(const Reference<frame::XModel> &model, const Reference<text::XTextRange> &place, int steps)
{
    try {
        const QString text = textUpTo(body(model), place);
        return leadingTablesText(model) + text;
    } catch (const uno::RuntimeException &) {
        // not in the body's own text: a table cell, a frame, a header or a note
    }
    const Reference<text::XText> text = place->getText();
    if (!text.is())
        throw OfficeCallError("the place belongs to no text");
    Reference<beans::XPropertySet> properties(text->createTextCursorByRange(place), UNO_QUERY_THROW);
    Reference<text::XTextTable> table = propertyOf<text::XTextTable>(properties, "TextTable");
    Reference<beans::XPropertySet> cell = propertyOf<beans::XPropertySet>(properties, "Cell");
    if (table.is() && cell.is()) {
        if (std::optional<QString> before = textBeforeTable(model, table)) {
            rtl::OUString cellName;
            cell->getPropertyValue(rtl::OUString("CellName")) >>= cellName;
            QString text = *before;
            for (const rtl::OUString &name : table->getCellNames()) {
                if (name == cellName)
                    break;
                text += toQString(cellText(table, name)->getString()) + QLatin1Char('\n');
            }
            return text + textUpTo(Reference<text::XText>(cell, UNO_QUERY_THROW), place);
        }
    }
    // A nested table or a frame counts at its anchor.
    Reference<text::XTextRange> anchor = anchorOf(place);
    if (!anchor.is())
        throw OfficeCallError("the place lies outside the body text (a header, footer or footnote)");
    if (steps >= MaxAnchorSteps)
        throw OfficeCallError("the place lies too deep in tables and frames");
    return textBeforePlace(model, anchor, steps + 1);
}

}

QString textBefore(const Reference<frame::XModel> &model, const Reference<text::XTextRange> &place)
{
    return textBeforePlace(model, place, 0);
}

void selectOffset(const Reference<frame::XModel> &model, qint64 offset)
{
    // The text cursor covers most of the way at once; it steps over tables, which the
    // view cursor then enters. A step over a field covers its whole shown text, so the
    // place is measured and corrected until it holds still.
    Reference<text::XTextCursor> cursor = body(model)->createTextCursor();
    cursor->gotoStart(false);
    for (qint64 remaining = offset; remaining > 0;) {
        const sal_Int16 step = sal_Int16(std::min<qint64>(remaining, 32767));
        if (!cursor->goRight(step, false))
            break;
        remaining -= step;
    }
    Reference<text::XTextViewCursor> view = viewCursor(model);
    view->gotoRange(cursor->getStart(), false);
    qint64 lastDistance = -1;
    for (int round = 0; round < 16; ++round) {
        qint64 distance = 0;
        try {
            distance = offset - textBefore(model, view->getStart()).size();
        } catch (const OfficeCallError &) {
            return; // a place the body text does not count (a table in a table): the cursor stays near
        }
        if (distance == 0 || (lastDistance >= 0 && std::abs(distance) >= lastDistance))
            return;
        lastDistance = std::abs(distance);
        const sal_Int16 step = sal_Int16(std::clamp<qint64>(distance, -32767, 32767));
        const bool moved = step > 0 ? view->goRight(step, false) : view->goLeft(sal_Int16(-step), false);
        if (!moved)
            return;
    }
}

void showPage(const Reference<frame::XModel> &model, int page)
{
    // Going to the last page first has the office lay out the whole document: a
    // document just loaded is laid out in the background, and its later pages are
    // not there yet.
    Reference<text::XPageCursor> pages(viewCursor(model), UNO_QUERY_THROW);
    pages->jumpToLastPage();
    const sal_Int16 last = pages->getPage();
    pages->jumpToPage(sal_Int16(std::clamp(page, 1, int(last))));
    pages->jumpToStartOfPage();
}

qint64 viewPage(const Reference<frame::XModel> &model)
{
    return Reference<text::XPageCursor>(viewCursor(model), UNO_QUERY_THROW)->getPage();
}

qint64 pageCount(const Reference<frame::XModel> &model)
{
    const Reference<text::XPageCursor> cursor(viewCursor(model), UNO_QUERY_THROW);
    cursor->jumpToLastPage();
    return cursor->getPage();
}

namespace {

// Word's codes of the fields the office knows by the same meaning.
QString wordFieldCode(const Reference<uno::XInterface> &field)
{
    Reference<lang::XServiceInfo> info(field, UNO_QUERY);
    if (!info.is())
        return {};
    static const std::pair<const char *, const char *> codes[] = {
        {"com.sun.star.text.TextField.PageNumber", " PAGE "},
        {"com.sun.star.text.TextField.PageCount", " NUMPAGES "},
        {"com.sun.star.text.TextField.DateTime", " DATE "},
        {"com.sun.star.text.TextField.FileName", " FILENAME "},
        {"com.sun.star.text.TextField.Author", " AUTHOR "},
        {"com.sun.star.text.TextField.DocInfo.Title", " TITLE "},
        {"com.sun.star.text.TextField.GetReference", " REF "},
    };
    for (const auto &[service, code] : codes) {
        if (info->supportsService(rtl::OUString::createFromAscii(service)))
            return QString::fromLatin1(code);
    }
    return {};
}

void appendText(QList<WriterTextPart> &parts, const Reference<text::XText> &text);

void appendPortion(QList<WriterTextPart> &parts, const Reference<beans::XPropertySet> &portion)
{
    rtl::OUString type;
    portion->getPropertyValue(rtl::OUString("TextPortionType")) >>= type;
    const QString shown = toQString(Reference<text::XTextRange>(portion, UNO_QUERY_THROW)->getString());
    using Kind = WriterTextPart::Kind;
    if (type == "Text") {
        parts.append({Kind::Text, shown, {}});
    } else if (type == "TextField") {
        parts.append({Kind::Field, shown, wordFieldCode(portion->getPropertyValue(rtl::OUString("TextField")).get<Reference<uno::XInterface>>())});
    } else if (type == "Footnote") {
        parts.append({Kind::NoteMark, {}, {}});
    } else if (type == "Frame") {
        parts.append({Kind::Object, {}, {}});
    }
    // Bookmarks, reference and index marks, soft page breaks and the like take no place.
}

void appendParagraph(QList<WriterTextPart> &parts, const Reference<uno::XInterface> &paragraph)
{
    Reference<beans::XPropertySet> properties(paragraph, UNO_QUERY_THROW);
    style::BreakType breakType = style::BreakType_NONE;
    properties->getPropertyValue(rtl::OUString("BreakType")) >>= breakType;
    if (breakType == style::BreakType_PAGE_BEFORE)
        parts.append({WriterTextPart::Kind::PageBreak, {}, {}});
    Reference<container::XEnumeration> portions = Reference<container::XEnumerationAccess>(paragraph, UNO_QUERY_THROW)->createEnumeration();
    while (portions->hasMoreElements())
        appendPortion(parts, Reference<beans::XPropertySet>(portions->nextElement(), UNO_QUERY_THROW));
    parts.append({WriterTextPart::Kind::ParagraphEnd, {}, {}});
}

// Rows by the number in the cells' names: "A1", "B1", then "A2"; split cells ("A1.2.1")
// belong to the row of their outer cell.
int rowOfCell(const rtl::OUString &name)
{
    const QString text = toQString(name);
    qsizetype digits = 0;
    while (digits < text.size() && !text.at(digits).isDigit())
        ++digits;
    return text.mid(digits).section(QLatin1Char('.'), 0, 0).toInt();
}

void appendTable(QList<WriterTextPart> &parts, const Reference<text::XTextTable> &table)
{
    const uno::Sequence<rtl::OUString> names = table->getCellNames();
    for (sal_Int32 i = 0; i < names.getLength(); ++i) {
        appendText(parts, cellText(table, names[i]));
        // The cell's last paragraph mark is its cell mark.
        if (!parts.isEmpty() && parts.last().kind == WriterTextPart::Kind::ParagraphEnd)
            parts.last().kind = WriterTextPart::Kind::CellEnd;
        if (i + 1 == names.getLength() || rowOfCell(names[i + 1]) != rowOfCell(names[i]))
            parts.append({WriterTextPart::Kind::RowEnd, {}, {}});
    }
}

void appendText(QList<WriterTextPart> &parts, const Reference<text::XText> &text)
{
    Reference<container::XEnumeration> elements = Reference<container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    while (elements->hasMoreElements()) {
        const uno::Any element = elements->nextElement();
        Reference<text::XTextTable> table(element, UNO_QUERY);
        if (table.is())
            appendTable(parts, table);
        else
            appendParagraph(parts, element.get<Reference<uno::XInterface>>());
    }
}

}

// An .odt as saved is read from its file, far faster than piece by piece over the bridge,
// when the file shows the same text as the office; else the office is asked.
std::optional<QList<WriterTextPart>> partsFromFile(const Reference<frame::XModel> &model, const std::function<QString()> &officeBody)
{
    const QString path = localPath(model->getURL());
    if (!path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive))
        return std::nullopt;
    const Reference<util::XModifiable> modifiable(model, UNO_QUERY);
    if (modifiable.is() && modifiable->isModified())
        return std::nullopt;
    OdtTextReader::Result read = OdtTextReader::read(path);
    if (!read.ok || read.shownText != OdtTextReader::withoutLineEnds(officeBody()))
        return std::nullopt;
    return std::move(read.parts);
}

QList<WriterTextPart> textParts(const Reference<frame::XModel> &model)
{
    return textParts(model, [&model] { return bodyText(model); });
}

QList<WriterTextPart> textParts(const Reference<frame::XModel> &model, const std::function<QString()> &officeBody)
{
    if (std::optional<QList<WriterTextPart>> parts = partsFromFile(model, officeBody))
        return *parts;
    return officeTextParts(model);
}

QList<WriterTextPart> officeTextParts(const Reference<frame::XModel> &model)
{
    QList<WriterTextPart> parts;
    appendText(parts, body(model));
    return parts;
}

}
