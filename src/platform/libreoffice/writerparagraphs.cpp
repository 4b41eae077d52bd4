#include "writertext.h"

#include "office/odfparagraphreader.h"

#include <com/sun/star/beans/PropertyBag.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/document/XExporter.hpp>
#include <com/sun/star/document/XFilter.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XDependentTextField.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/ucb/SimpleFileAccess.hpp>
#include <com/sun/star/view/XRenderable.hpp>
#include <com/sun/star/xml/sax/Writer.hpp>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <optional>

namespace writertext {

namespace {

struct Sequence
{
    QString name;
    QString value;
};

// The paragraphs that hold a number range field ("Рисунок", "Table"), by their text: the
// fields are few, and their anchors are found faster from the fields than the other way.
QHash<QString, Sequence> sequenceParagraphs(const Reference<frame::XModel> &model)
{
    QHash<QString, Sequence> found;
    Reference<text::XTextFieldsSupplier> supplier(model, UNO_QUERY);
    if (!supplier.is())
        return found;
    Reference<container::XEnumeration> fields = supplier->getTextFields()->createEnumeration();
    while (fields->hasMoreElements()) {
        Reference<text::XDependentTextField> field(fields->nextElement(), UNO_QUERY);
        Reference<lang::XServiceInfo> info(field, UNO_QUERY);
        if (!field.is() || !info.is() || !info->supportsService(rtl::OUString("com.sun.star.text.TextField.SetExpression")))
            continue;
        rtl::OUString name;
        Reference<beans::XPropertySet> master = field->getTextFieldMaster();
        if (master.is())
            master->getPropertyValue(rtl::OUString("Name")) >>= name;
        const Reference<text::XTextRange> anchor = field->getAnchor();
        Reference<text::XParagraphCursor> paragraph(anchor->getText()->createTextCursorByRange(anchor->getStart()), UNO_QUERY_THROW);
        paragraph->gotoStartOfParagraph(false);
        paragraph->gotoEndOfParagraph(true);
        found.insert(toQString(paragraph->getString()), {toQString(name), toQString(field->getPresentation(false))});
    }
    return found;
}

class ParagraphWalk
{
public:
    ParagraphWalk(const Reference<frame::XModel> &model, const std::function<bool(const DocumentParagraph &)> &needsPage)
        : m_needsPage(needsPage), m_sequences(sequenceParagraphs(model)),
          m_pages(Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor())
    {
    }

    // Paragraphs and table cells' paragraphs, in the order and with the line ends the
    // body text has them. Every call crosses to the office, thousands of times for a long
    // document: the enumeration is read to its end without asking whether more come, and a
    // table is known by not being a text range, which paragraphs are.
    void walk(const Reference<text::XText> &text)
    {
        Reference<container::XEnumeration> elements = Reference<container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
        for (;;) {
            uno::Any element;
            try {
                element = elements->nextElement();
            } catch (const container::NoSuchElementException &) {
                return;
            }
            Reference<text::XTextRange> paragraph(element, UNO_QUERY);
            if (paragraph.is()) {
                add(paragraph);
                continue;
            }
            Reference<text::XTextTable> table(element, UNO_QUERY_THROW);
            for (const rtl::OUString &name : table->getCellNames())
                walk(Reference<text::XText>(table->getCellByName(name), UNO_QUERY_THROW));
        }
    }

    QList<DocumentParagraph> paragraphs;

private:
    void add(const Reference<text::XTextRange> &range)
    {
        DocumentParagraph paragraph;
        paragraph.bodyOffset = m_offset;
        paragraph.text = toQString(range->getString());
        m_offset += paragraph.text.size() + 1;
        readProperties(range, paragraph);
        if (const auto sequence = m_sequences.constFind(paragraph.text); sequence != m_sequences.cend()) {
            paragraph.sequence = sequence->name;
            paragraph.sequenceValue = sequence->value;
        }
        if (m_needsPage(paragraph)) {
            m_pages->gotoRange(range->getStart(), false);
            paragraph.page = Reference<text::XPageCursor>(m_pages, UNO_QUERY_THROW)->getPage();
        }
        paragraphs.append(paragraph);
    }

    void readProperties(const Reference<text::XTextRange> &range, DocumentParagraph &paragraph)
    {
        Reference<beans::XMultiPropertySet> properties(range, UNO_QUERY_THROW);
        if (!m_askedForIndex) {
            m_askedForIndex = true;
            m_hasIndex = properties->getPropertySetInfo()->hasPropertyByName(rtl::OUString("DocumentIndex"));
        }
        // Names in alphabetical order, as the office wants them.
        static const rtl::OUString all[] = {rtl::OUString("DocumentIndex"), rtl::OUString("ListLabelString"), rtl::OUString("OutlineLevel")};
        const uno::Sequence<rtl::OUString> names(m_hasIndex ? all : all + 1, m_hasIndex ? 3 : 2);
        const uno::Sequence<uno::Any> values = properties->getPropertyValues(names);
        const int first = m_hasIndex ? 1 : 0;
        if (m_hasIndex)
            paragraph.inIndex = values[0].hasValue() && Reference<uno::XInterface>(values[0], UNO_QUERY).is();
        rtl::OUString label;
        values[first] >>= label;
        paragraph.listLabel = toQString(label);
        sal_Int16 level = 0;
        values[first + 1] >>= level;
        paragraph.outlineLevel = level;
    }

    const std::function<bool(const DocumentParagraph &)> &m_needsPage;
    const QHash<QString, Sequence> m_sequences;
    Reference<text::XTextViewCursor> m_pages;
    qint64 m_offset = 0;
    bool m_askedForIndex = false;
    bool m_hasIndex = false;
};

}

namespace {

// The document as the office saves it in one of its formats; empty when it cannot be read back.
QByteArray saved(const Reference<frame::XModel> &model, const QString &file, const char *filter, const char *options = nullptr)
{
    uno::Sequence<beans::PropertyValue> arguments(options ? 2 : 1);
    arguments.getArray()[0].Name = rtl::OUString("FilterName");
    arguments.getArray()[0].Value <<= rtl::OUString::createFromAscii(filter);
    if (options) {
        arguments.getArray()[1].Name = rtl::OUString("FilterOptions");
        arguments.getArray()[1].Value <<= rtl::OUString::createFromAscii(options);
    }
    Reference<frame::XStorable>(model, UNO_QUERY_THROW)->storeToURL(toOUString(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)), arguments);
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// Lays the whole document out, as printing it would (which brings its fields up to date),
// and gives its pages, empty ones included as the view counts them. On the office's main
// thread the view cursor's last page is only as far as the layout has got; printing's page
// count lays out to the end, but only when its options differ from the last call's: a
// value of our own that changes every call makes sure they do.
qint64 laidOutPageCount(const Reference<frame::XModel> &model)
{
    static std::atomic<sal_Int32> call = 0;
    uno::Sequence<beans::PropertyValue> options(2);
    options.getArray()[0].Name = rtl::OUString("IsSkipEmptyPages");
    options.getArray()[0].Value <<= false;
    options.getArray()[1].Name = rtl::OUString("GeolrepLayoutCall");
    options.getArray()[1].Value <<= ++call;
    return Reference<view::XRenderable>(model, UNO_QUERY_THROW)->getRendererCount(uno::Any(model), options);
}

// One part of the document's ODF file (content.xml, styles.xml), written into `file` by
// the office's own exporter: a save to .odt would also count the words for the file's
// statistics, draw a thumbnail and pack the package, which take longer than the part. The
// items of lists carry their labels (text:number).
QByteArray exportedPart(const Reference<uno::XComponentContext> &context, const Reference<frame::XModel> &model, const QString &file,
                        const char *exporterService)
{
    const Reference<xml::sax::XWriter> writer = xml::sax::Writer::create(context);
    const Reference<io::XOutputStream> stream =
        ucb::SimpleFileAccess::create(context)->openFileWrite(toOUString(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)));
    writer->setOutputStream(stream);
    const Reference<beans::XPropertyContainer> info(beans::PropertyBag::createDefault(context), UNO_QUERY_THROW);
    info->addProperty(rtl::OUString("ExportTextNumberElement"), 0, uno::Any(true));
    uno::Sequence<uno::Any> arguments(2);
    arguments.getArray()[0] <<= Reference<xml::sax::XDocumentHandler>(writer, UNO_QUERY_THROW);
    arguments.getArray()[1] <<= Reference<beans::XPropertySet>(info, UNO_QUERY_THROW);
    const Reference<uno::XInterface> exporter = context->getServiceManager()->createInstanceWithArgumentsAndContext(
        rtl::OUString::createFromAscii(exporterService), arguments, context);
    Reference<document::XExporter>(exporter, UNO_QUERY_THROW)->setSourceDocument(Reference<lang::XComponent>(model, UNO_QUERY_THROW));
    const bool exported = Reference<document::XFilter>(exporter, UNO_QUERY_THROW)->filter(uno::Sequence<beans::PropertyValue>());
    stream->closeOutput();
    QFile part(file);
    if (!exported || !part.open(QIODevice::ReadOnly))
        return {};
    return part.readAll();
}

// The paragraphs from the document's ODF parts, exported once it is laid out: they mark
// the pages' breaks and the lists' labels. A heading the outline numbers has its label
// from the document saved as plain text, where each paragraph is a line after its label.
// Nothing where the parts do not show the office's own body text or pages, or cannot be
// written: the walk asks the office then.
std::optional<QList<DocumentParagraph>> exportedParagraphs(const Reference<uno::XComponentContext> &context,
                                                           const Reference<frame::XModel> &model, qint64 pages,
                                                           const std::function<QString()> &officeBody)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    try {
        const QByteArray content =
            exportedPart(context, model, folder.filePath(QStringLiteral("content.xml")), "com.sun.star.comp.Writer.XMLOasisContentExporter");
        const QByteArray styles =
            exportedPart(context, model, folder.filePath(QStringLiteral("styles.xml")), "com.sun.star.comp.Writer.XMLOasisStylesExporter");
        if (content.isEmpty() || styles.isEmpty())
            return std::nullopt;
        OdfParagraphReader::Result read = OdfParagraphReader::read(content, styles);
        if (!read.ok || read.lastPage != pages || OdfParagraphReader::bodyText(read.paragraphs) != officeBody())
            return std::nullopt;
        if (read.labelsShown)
            return read.paragraphs;
        const QByteArray plain = saved(model, folder.filePath(QStringLiteral("body.txt")), "Text (encoded)", "UTF8,LF");
        if (!OdfParagraphReader::addLabels(read.paragraphs, QString::fromUtf8(plain)))
            return std::nullopt;
        return read.paragraphs;
    } catch (const uno::Exception &) {
        return std::nullopt; // a full disk, an exporter that fails
    }
}

}

QList<DocumentParagraph> paragraphs(const Reference<uno::XComponentContext> &context, const Reference<frame::XModel> &model,
                                    const std::function<QString()> &officeBody,
                                    const std::function<bool(const DocumentParagraph &)> &needsPage)
{
    const qint64 pages = laidOutPageCount(model); // the walk's pages need the whole layout too
    if (std::optional<QList<DocumentParagraph>> saved = exportedParagraphs(context, model, pages, officeBody)) {
        for (const DocumentParagraph &paragraph : *saved)
            needsPage(paragraph); // where a reading is cancelled
        return *saved;
    }
    ParagraphWalk walk(model, needsPage);
    walk.walk(Reference<text::XTextDocument>(model, UNO_QUERY_THROW)->getText());
    return walk.paragraphs;
}

}
