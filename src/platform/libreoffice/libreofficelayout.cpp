/*
 * Answers questions about text documents and workbooks by loading them hidden and read-only in the
 * converter's private office. The last document loaded is kept in a shared Loaded record, which
 * only tasks running on the office's threads touch. Each public query passes a read function to
 * onDocument, which starts the office through the converter on first use and runs the read either
 * on the bridge thread or on the office's main thread. finish closes the kept document on the
 * office's thread before the converter ends the office.
 */
#include "libreofficelayout.h"

#include "libreofficeconverter.h"
#include "officemainthread.h"
#include "unocaller.h"
#include "unosupport.h"
#include "writertext.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <optional>

// The document last asked about; touched on the office thread only.
struct LibreOfficeLayout::Loaded
{
    QString path;
    Reference<frame::XModel> model;
    std::optional<QString> body; // read once: the document is loaded read-only (see paragraphs)

    QString bodyText()
    {
        // The cached text is dropped by close and by paragraphs, so the next read after a layout
        // fetches it anew.
        if (!body)
            body = writertext::bodyText(model);
        return *body;
    }

    void close()
    {
        try {
            Reference<util::XCloseable> closeable(model, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
        } catch (const uno::Exception &) {
            // the office ends with the run in any case
        }
        model.clear();
        path.clear();
        body.reset();
    }

    Reference<frame::XModel> open(const std::shared_ptr<LibreOfficeSuite::Uno> &uno, const QString &file, bool workbook)
    {
        // A document is reused only for the same path with the same kind asked. For example,
        // bodyText on a file that sheetsOf loaded as a workbook reloads it, and then fails the
        // text-document check below.
        if (path == file && model.is() && isWorkbook(model) == workbook)
            return model;
        // Closing first means a failed load leaves no path behind, so the next call tries loading
        // again rather than reusing anything.
        close();
        uno::Sequence<beans::PropertyValue> options(2);
        options.getArray()[0].Name = rtl::OUString("Hidden");
        options.getArray()[0].Value <<= true;
        options.getArray()[1].Name = rtl::OUString("ReadOnly");
        options.getArray()[1].Value <<= true;
        const rtl::OUString url = toOUString(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded));
        model.set(Reference<frame::XComponentLoader>(uno->desktop, UNO_QUERY_THROW)->loadComponentFromURL(url, rtl::OUString("_blank"), 0, options),
                  UNO_QUERY);
        // The office may load a file as some other kind of document; a model of the wrong kind is
        // closed and reported as a failure.
        if (!model.is() || (workbook ? !isWorkbook(model) : !Reference<text::XTextDocument>(model, UNO_QUERY).is())) {
            close();
            throw OfficeCallError(workbook ? "LibreOffice не открыл файл как книгу" : "LibreOffice не открыл файл как текстовый документ");
        }
        path = file;
        return model;
    }

    static bool isWorkbook(const Reference<frame::XModel> &document)
    {
        return Reference<sheet::XSpreadsheetDocument>(document, UNO_QUERY).is();
    }
};

// Loaded is shared so that the tasks handed to the office can hold it beyond the call that made
// them.
LibreOfficeLayout::LibreOfficeLayout() : m_converter(std::make_unique<LibreOfficeConverter>()), m_loaded(std::make_shared<Loaded>()) {}

// The document goes with the office, which ends without handling events: the window may
// be half gone when the program ends.
LibreOfficeLayout::~LibreOfficeLayout()
{
    // The converter's destructor ends the office quietly, while finish ends it keeping the window
    // painted.
    m_converter.reset();
}

template<class Result, class Read>
Result LibreOfficeLayout::onDocument(const QString &path, Read read, bool workbook, OfficeThread thread)
{
    LibreOfficeSuite &suite = m_converter->office();
    // This is set only after office() succeeds, since office() throws when the office does not
    // start; finish then closes a document only when an office exists.
    m_started = true;
    std::shared_ptr<LibreOfficeSuite::Uno> uno = suite.m_uno;
    std::shared_ptr<Loaded> loaded = m_loaded;
    if (thread == OfficeThread::Bridge)
        return suite.m_caller->call<Result>(guarded([uno, loaded, path, read, workbook] { return read(loaded->open(uno, path, workbook)); }),
                                            LibreOfficeConverter::ConversionLimit);
    return suite.m_caller->call<Result>(guarded([uno, loaded, path, read, workbook] {
                                            // The task holds copies: past the time limit it may still run.
                                            auto result = std::make_shared<Result>();
                                            officemainthread::run(uno->remote, uno->currentBridge(), [result, uno, loaded, path, read, workbook] {
                                                *result = read(loaded->open(uno, path, workbook));
                                            });
                                            return *result;
                                        }),
                                        LibreOfficeConverter::ConversionLimit);
}

QString LibreOfficeLayout::bodyText(const QString &path)
{
    std::shared_ptr<Loaded> loaded = m_loaded;
    // The model is unused here, but open has already made the requested file the loaded one before
    // its cached text is read.
    return onDocument<QString>(path, [loaded](const Reference<frame::XModel> &) { return loaded->bodyText(); });
}

QList<WriterTextPart> LibreOfficeLayout::textParts(const QString &path)
{
    std::shared_ptr<Loaded> loaded = m_loaded;
    return onDocument<QList<WriterTextPart>>(path, [loaded](const Reference<frame::XModel> &model) {
        return writertext::textParts(model, [loaded] { return loaded->bodyText(); });
    });
}

qint64 LibreOfficeLayout::pageAt(const QString &path, qint64 bodyOffset)
{
    return onDocument<qint64>(path, [bodyOffset](const Reference<frame::XModel> &model) {
        // The page is taken after the offset is selected, so these two calls must keep this order.
        writertext::selectOffset(model, bodyOffset);
        return writertext::viewPage(model);
    });
}

qint64 LibreOfficeLayout::pageCount(const QString &path)
{
    return onDocument<qint64>(path, [](const Reference<frame::XModel> &model) { return writertext::pageCount(model); });
}

QList<WorkbookSheet> LibreOfficeLayout::sheetsOf(const QString &path)
{
    return onDocument<QList<WorkbookSheet>>(
        path,
        [](const Reference<frame::XModel> &model) {
            const Reference<container::XIndexAccess> sheets(Reference<sheet::XSpreadsheetDocument>(model, UNO_QUERY_THROW)->getSheets(),
                                                            UNO_QUERY_THROW);
            QList<WorkbookSheet> result;
            for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
                const Reference<uno::XInterface> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
                const table::CellRangeAddress whole = Reference<sheet::XCellRangeAddressable>(sheet, UNO_QUERY_THROW)->getRangeAddress();
                // The range ends are zero-based, so a sheet whose range ends at column 3 and row 9
                // reports 4 columns and 10 rows.
                result.append({toQString(Reference<container::XNamed>(sheet, UNO_QUERY_THROW)->getName()), whole.EndColumn + 1, whole.EndRow + 1});
            }
            return result;
        },
        true);
}

QList<DocumentParagraph> LibreOfficeLayout::paragraphs(const QString &path, const std::function<bool(const DocumentParagraph &)> &needsPage)
{
    std::shared_ptr<Loaded> loaded = m_loaded;
    std::shared_ptr<LibreOfficeSuite::Uno> uno = m_converter->office().m_uno;
    return onDocument<QList<DocumentParagraph>>(
        path,
        [loaded, needsPage, uno](const Reference<frame::XModel> &model) {
            // Laid out as for printing, the document's fields are brought up to date: its
            // body text is read again after that.
            loaded->body.reset();
            return writertext::paragraphs(uno->remote, model, [loaded] { return loaded->bodyText(); }, needsPage);
        },
        false, OfficeThread::Main);
}

void LibreOfficeLayout::finish()
{
    // The document is touched on the office's thread only; without an office started,
    // there is none to close.
    if (m_started) {
        std::shared_ptr<Loaded> loaded = m_loaded;
        try {
            // Failures are swallowed so that the office is still ended below even when the close
            // call does not get through.
            m_converter->office().run([loaded] { loaded->close(); });
        } catch (const std::exception &) {
            // the office is ended below in any case
        }
    }
    // Cleared because the converter's finish ends the office; the next query starts a new one
    // through office().
    m_started = false;
    m_converter->finish();
}
