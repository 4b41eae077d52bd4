#include "libreofficeconverter.h"
#include "officemainthread.h"

#include "imagedecoderprocess.h"
#include "quietprofile.h"
#include "unocaller.h"
#include "unosupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/PageNumberType.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <optional>
#include <set>
#include <vector>

namespace {

beans::PropertyValue property(const char *name, const uno::Any &value)
{
    beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

uno::Sequence<beans::PropertyValue> properties(std::initializer_list<beans::PropertyValue> values)
{
    uno::Sequence<beans::PropertyValue> sequence(sal_Int32(values.size()));
    sal_Int32 i = 0;
    for (const beans::PropertyValue &value : values)
        sequence.getArray()[i++] = value;
    return sequence;
}

// The work runs on the office's main thread, where no idle job of the office competes with
// it for its lock: loading and writing PDF take far less time there (officemainthread.h).
template<class Uno, class Task>
auto onMainThread(const std::shared_ptr<Uno> &uno, Task task)
{
    return [uno, task] { officemainthread::run(uno->remote, uno->currentBridge(), task); };
}

rtl::OUString fileUrl(const QString &path)
{
    return toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

// A document of the run, closed whatever happens to it.
struct LoadedDocument
{
    Reference<lang::XComponent> document;

    LoadedDocument(const Reference<frame::XDesktop2> &desktop, const rtl::OUString &url)
    {
        Reference<frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
        document = loader->loadComponentFromURL(url, rtl::OUString("_blank"), 0,
                                                properties({property("Hidden", uno::Any(true)), property("ReadOnly", uno::Any(true))}));
        if (!document.is())
            throw OfficeCallError("the office could not load the file");
    }
    ~LoadedDocument()
    {
        try {
            Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            else
                document->dispose();
        } catch (const uno::Exception &) {
        }
    }
    template<class Interface>
    Reference<Interface> as() const
    {
        return Reference<Interface>(document, UNO_QUERY_THROW);
    }
    void store(const QString &target, const char *filter) const
    {
        as<frame::XStorable>()->storeToURL(fileUrl(target), properties({property("FilterName", uno::Any(rtl::OUString::createFromAscii(filter)))}));
    }
};

Reference<container::XNameAccess> pageStyles(const LoadedDocument &loaded)
{
    Reference<container::XNameAccess> families = loaded.as<style::XStyleFamiliesSupplier>()->getStyleFamilies();
    return Reference<container::XNameAccess>(families->getByName(rtl::OUString("PageStyles")), UNO_QUERY_THROW);
}

Reference<text::XTextContent> pageNumberField(const LoadedDocument &loaded)
{
    Reference<beans::XPropertySet> field(loaded.as<lang::XMultiServiceFactory>()->createInstance(rtl::OUString("com.sun.star.text.TextField.PageNumber")),
                                         UNO_QUERY_THROW);
    // Text documents know these; spreadsheet headers number in arabic anyway.
    Reference<beans::XPropertySetInfo> info = field->getPropertySetInfo();
    if (info->hasPropertyByName(rtl::OUString("NumberingType")))
        field->setPropertyValue(rtl::OUString("NumberingType"), uno::Any(sal_Int16(style::NumberingType::ARABIC)));
    if (info->hasPropertyByName(rtl::OUString("SubType")))
        field->setPropertyValue(rtl::OUString("SubType"), uno::Any(text::PageNumberType_CURRENT));
    return Reference<text::XTextContent>(field, UNO_QUERY_THROW);
}

// The page number at the right of the header of the text's first page style, starting
// at the number given; the first page keeps an empty header when it goes unnumbered.
void numberPages(const LoadedDocument &loaded, int firstNumber, bool numberFirstPage)
{
    // No view follows the changes while they are made: the document is laid out once, to be written.
    Reference<frame::XModel> model = loaded.as<frame::XModel>();
    model->lockControllers();
    struct Unlock
    {
        Reference<frame::XModel> model;
        ~Unlock() { model->unlockControllers(); }
    } unlock{model};
    Reference<text::XText> body = loaded.as<text::XTextDocument>()->getText();
    Reference<text::XTextCursor> start = body->createTextCursor();
    start->gotoStart(false);
    Reference<beans::XPropertySet> first(start, UNO_QUERY_THROW);
    rtl::OUString styleName;
    first->getPropertyValue(rtl::OUString("PageStyleName")) >>= styleName;
    Reference<beans::XPropertySet> style(pageStyles(loaded)->getByName(styleName), UNO_QUERY_THROW);
    style->setPropertyValue(rtl::OUString("HeaderIsOn"), uno::Any(true));
    style->setPropertyValue(rtl::OUString("FirstIsShared"), uno::Any(numberFirstPage));
    Reference<text::XText> header(style->getPropertyValue(rtl::OUString("HeaderText")), UNO_QUERY_THROW);
    Reference<text::XTextCursor> end = header->createTextCursor();
    end->gotoEnd(false);
    if (!header->getString().isEmpty())
        header->insertControlCharacter(Reference<text::XTextRange>(end, UNO_QUERY_THROW), text::ControlCharacter::PARAGRAPH_BREAK, false);
    Reference<beans::XPropertySet>(end, UNO_QUERY_THROW)->setPropertyValue(rtl::OUString("ParaAdjust"), uno::Any(style::ParagraphAdjust_RIGHT));
    header->insertTextContent(Reference<text::XTextRange>(end, UNO_QUERY_THROW), pageNumberField(loaded), false);
    if (!numberFirstPage) {
        Reference<text::XText> firstHeader(style->getPropertyValue(rtl::OUString("HeaderTextFirst")), uno::UNO_QUERY);
        if (firstHeader.is())
            firstHeader->setString(rtl::OUString());
    }
    uno::Sequence<rtl::OUString> names(2);
    names.getArray()[0] = rtl::OUString("PageDescName");
    names.getArray()[1] = rtl::OUString("PageNumberOffset");
    uno::Sequence<uno::Any> values(2);
    values.getArray()[0] = uno::Any(styleName);
    values.getArray()[1] = uno::Any(sal_Int16(firstNumber));
    Reference<beans::XMultiPropertySet>(first, UNO_QUERY_THROW)->setPropertyValues(names, values);
}

// Hundredths of a millimetre that a pixel of a picture takes on paper.
struct PixelSize
{
    double width = 2540.0 / 96; // a picture that names no resolution is taken at 96 dots an inch
    double height = 2540.0 / 96;
};

awt::Size sizeProperty(const Reference<graphic::XGraphic> &picture, const char *name)
{
    awt::Size size;
    Reference<beans::XPropertySet>(picture, UNO_QUERY_THROW)->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= size;
    return size;
}

PixelSize pixelSizeOf(const Reference<graphic::XGraphic> &picture)
{
    const awt::Size paper = sizeProperty(picture, "Size100thMM");
    const awt::Size pixels = sizeProperty(picture, "SizePixel");
    if (paper.Width <= 0 || paper.Height <= 0 || pixels.Width <= 0 || pixels.Height <= 0)
        return {};
    return {double(paper.Width) / pixels.Width, double(paper.Height) / pixels.Height};
}

// The picture as large as its pixels make it on paper, or as the page's text area allows,
// its proportions kept.
awt::Size fittedSize(const Reference<graphic::XGraphic> &picture, const PixelSize &pixel, const Reference<beans::XPropertySet> &pageStyle)
{
    const awt::Size pixels = sizeProperty(picture, "SizePixel");
    const awt::Size size(sal_Int32(pixels.Width * pixel.width), sal_Int32(pixels.Height * pixel.height));
    sal_Int32 width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    pageStyle->getPropertyValue(rtl::OUString("Width")) >>= width;
    pageStyle->getPropertyValue(rtl::OUString("Height")) >>= height;
    pageStyle->getPropertyValue(rtl::OUString("LeftMargin")) >>= left;
    pageStyle->getPropertyValue(rtl::OUString("RightMargin")) >>= right;
    pageStyle->getPropertyValue(rtl::OUString("TopMargin")) >>= top;
    pageStyle->getPropertyValue(rtl::OUString("BottomMargin")) >>= bottom;
    const double room = 0.9; // the header takes a little of the page
    const double scale = std::min({1.0, (width - left - right) * room / std::max(1, size.Width),
                                   (height - top - bottom) * room / std::max(1, size.Height)});
    return awt::Size(sal_Int32(size.Width * scale), sal_Int32(size.Height * scale));
}

Reference<graphic::XGraphic> readPicture(const Reference<uno::XComponentContext> &office, const rtl::OUString &url)
{
    Reference<graphic::XGraphic> picture = graphic::GraphicProvider::create(office)->queryGraphic(properties({property("URL", uno::Any(url))}));
    if (!picture.is())
        throw OfficeCallError("the picture could not be read");
    return picture;
}

// The office reads a TIFF of several pages and a GIF of several frames as an animation,
// of which a document shows the first picture only.
bool hasSeveralPages(const Reference<graphic::XGraphic> &picture)
{
    bool animated = false;
    Reference<beans::XPropertySet>(picture, UNO_QUERY_THROW)->getPropertyValue(rtl::OUString("Animated")) >>= animated;
    return animated;
}

// The picture at the end of the new text document, on a page of its own after the first.
void addPage(const LoadedDocument &loaded, const Reference<graphic::XGraphic> &picture, const PixelSize &pixel, bool first)
{
    Reference<text::XText> body = loaded.as<text::XTextDocument>()->getText();
    Reference<text::XTextCursor> end = body->createTextCursor();
    end->gotoEnd(false);
    if (!first) {
        body->insertControlCharacter(Reference<text::XTextRange>(end, UNO_QUERY_THROW), text::ControlCharacter::PARAGRAPH_BREAK, false);
        Reference<beans::XPropertySet>(end, UNO_QUERY_THROW)->setPropertyValue(rtl::OUString("BreakType"), uno::Any(style::BreakType_PAGE_BEFORE));
    }
    Reference<beans::XPropertySet> frame(loaded.as<lang::XMultiServiceFactory>()->createInstance(rtl::OUString("com.sun.star.text.TextGraphicObject")),
                                         UNO_QUERY_THROW);
    frame->setPropertyValue(rtl::OUString("Graphic"), uno::Any(picture));
    frame->setPropertyValue(rtl::OUString("AnchorType"), uno::Any(text::TextContentAnchorType_AS_CHARACTER));
    Reference<beans::XPropertySet> standard(pageStyles(loaded)->getByName(rtl::OUString("Standard")), UNO_QUERY_THROW);
    frame->setPropertyValue(rtl::OUString("Size"), uno::Any(fittedSize(picture, pixel, standard)));
    body->insertTextContent(Reference<text::XTextRange>(end, UNO_QUERY_THROW), Reference<text::XTextContent>(frame, UNO_QUERY_THROW), false);
}

// Whether a process of the office still runs with the profile (an ended one that nobody
// has reaped shows an empty command line).
bool officeRunsWith(const QByteArray &profile)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.toInt() > 0 && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(profile))
            return true;
    }
    return false;
}

}

LibreOfficeConverter::LibreOfficeConverter() : LibreOfficeConverter(std::make_unique<ImageDecoderProcess>()) {}

LibreOfficeConverter::LibreOfficeConverter(std::unique_ptr<ImagePageWriter> pageWriter) : m_pageWriter(std::move(pageWriter)) {}

LibreOfficeConverter::~LibreOfficeConverter()
{
    end(UnoCaller::Waiting::Quietly);
}

// The office keeps its profile between runs, so that it starts warm; a run that finds the
// profile in use by another one takes a profile of its own for once.
QString LibreOfficeConverter::profileDirectory()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache + QStringLiteral("/geolrep"))) {
        auto lock = std::make_unique<QLockFile>(cache + QStringLiteral("/geolrep/print-office.lock"));
        lock->setStaleLockTime(0); // a run that died leaves its lock to the next one
        if (lock->tryLock(0)) {
            m_profileLock = std::move(lock);
            return cache + QStringLiteral("/geolrep/print-office");
        }
    }
    m_profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/geolrep-print-XXXXXX"));
    return m_profile->path();
}

LibreOfficeSuite &LibreOfficeConverter::office()
{
    if (m_office)
        return *m_office;
    m_profilePath = profileDirectory();
    QDir().mkpath(m_profilePath + QStringLiteral("/user"));
    const QString settingsPath = m_profilePath + QStringLiteral("/user/registrymodifications.xcu");
    if (!QFileInfo::exists(settingsPath)) {
        QSaveFile settings(settingsPath);
        if (settings.open(QIODevice::WriteOnly)) {
            settings.write(QuietProfileSettings); // no first-start work: the office is ready in well under a second
            settings.commit();
        }
    }
    LibreOfficeSuite::Options options;
    options.pipeName = QStringLiteral("geolrep-print-%1").arg(QCoreApplication::applicationPid());
    options.userInstallation = QUrl::fromLocalFile(m_profilePath).toString();
    options.headless = true;
    options.callLimit = ConversionLimit;
    m_office = std::make_unique<LibreOfficeSuite>(options);
    if (!m_office->connectWithin(LibreOfficeSuite::StartPatience))
        throw OfficeCallError("the office for the print version did not start");
    return *m_office;
}

QString LibreOfficeConverter::officeVersion()
{
    LibreOfficeSuite &suite = office();
    std::shared_ptr<LibreOfficeSuite::Uno> uno = suite.m_uno;
    return suite.m_caller->call<QString>(guarded([uno] {
        Reference<lang::XMultiServiceFactory> provider = configuration::theDefaultProvider::get(uno->remote);
        uno::Sequence<uno::Any> arguments(1);
        arguments.getArray()[0] = uno::Any(property("nodepath", uno::Any(rtl::OUString("/org.openoffice.Setup/Product"))));
        Reference<container::XNameAccess> product(
            provider->createInstanceWithArguments(rtl::OUString("com.sun.star.configuration.ConfigurationAccess"), arguments), UNO_QUERY_THROW);
        rtl::OUString version;
        product->getByName(rtl::OUString("ooSetupVersionAboutBox")) >>= version;
        // A version without the PDF export cannot make a print version.
        Reference<container::XNameAccess> filters(uno->remote->getServiceManager()->createInstanceWithContext(
                                                      rtl::OUString("com.sun.star.document.FilterFactory"), uno->remote),
                                                  UNO_QUERY_THROW);
        if (!filters->hasByName(rtl::OUString("writer_pdf_Export")) || !filters->hasByName(rtl::OUString("calc_pdf_Export")))
            return QString();
        return toQString(version);
    }), suite.m_options.callLimit);
}

void LibreOfficeConverter::convertText(const QString &source, const QString &target, int firstNumber, bool numberFirstPage)
{
    LibreOfficeSuite &suite = office();
    std::shared_ptr<LibreOfficeSuite::Uno> uno = suite.m_uno;
    const rtl::OUString url = fileUrl(source);
    suite.run(guarded(onMainThread(uno, [uno, url, target, firstNumber, numberFirstPage] {
        LoadedDocument loaded(uno->desktop, url);
        numberPages(loaded, firstNumber, numberFirstPage);
        loaded.store(target, "writer_pdf_Export");
    })));
}

void LibreOfficeConverter::convertPicture(const QString &source, const QString &target, int firstNumber, bool numberFirstPage)
{
    LibreOfficeSuite &suite = office();
    std::shared_ptr<LibreOfficeSuite::Uno> uno = suite.m_uno;
    const rtl::OUString url = fileUrl(source);
    // A picture of one page is written at once; one of several pages answers the size of
    // its pixels, for its pages to be written one by one.
    auto paged = std::make_shared<std::optional<PixelSize>>();
    suite.run(guarded(onMainThread(uno, [uno, url, target, firstNumber, numberFirstPage, paged] {
        const Reference<graphic::XGraphic> picture = readPicture(uno->remote, url);
        if (hasSeveralPages(picture)) {
            *paged = pixelSizeOf(picture);
            return;
        }
        LoadedDocument loaded(uno->desktop, rtl::OUString("private:factory/swriter"));
        addPage(loaded, picture, pixelSizeOf(picture), true);
        numberPages(loaded, firstNumber, numberFirstPage);
        loaded.store(target, "writer_pdf_Export");
    })));
    if (!*paged)
        return;
    // The office cannot reach the other pages: the decoder writes each page as a picture
    // of its own, and these become the document's pages, sized as the office read the first.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/geolrep-pages-XXXXXX"));
    if (!folder.isValid())
        throw OfficeCallError("no temporary folder for the picture's pages");
    const ImagePageWriter::Result pages = m_pageWriter->writePages(source, folder.path());
    if (!pages.message.isEmpty())
        throw OfficeCallError(pages.message.toStdString());
    std::vector<rtl::OUString> urls;
    for (const QString &page : pages.pages)
        urls.push_back(fileUrl(page));
    const PixelSize pixel = **paged;
    suite.run(guarded(onMainThread(uno, [uno, urls, pixel, target, firstNumber, numberFirstPage] {
        LoadedDocument loaded(uno->desktop, rtl::OUString("private:factory/swriter"));
        for (size_t i = 0; i < urls.size(); ++i)
            addPage(loaded, readPicture(uno->remote, urls[i]), pixel, i == 0);
        numberPages(loaded, firstNumber, numberFirstPage);
        loaded.store(target, "writer_pdf_Export");
    })));
}

void LibreOfficeConverter::convertWorkbook(const QString &source, const QString &target, int firstNumber)
{
    LibreOfficeSuite &suite = office();
    std::shared_ptr<LibreOfficeSuite::Uno> uno = suite.m_uno;
    const rtl::OUString url = fileUrl(source);
    suite.run(guarded(onMainThread(uno, [uno, url, target, firstNumber] {
        LoadedDocument loaded(uno->desktop, url);
        Reference<container::XIndexAccess> sheets(loaded.as<sheet::XSpreadsheetDocument>()->getSheets(), UNO_QUERY_THROW);
        Reference<container::XNameAccess> styles = pageStyles(loaded);
        std::set<rtl::OUString> numbered; // sheets may share a page style: it is numbered once
        bool firstSet = false;
        for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
            Reference<beans::XPropertySet> sheetProperties(sheets->getByIndex(i), UNO_QUERY_THROW);
            bool visible = true;
            sheetProperties->getPropertyValue(rtl::OUString("IsVisible")) >>= visible;
            rtl::OUString styleName;
            sheetProperties->getPropertyValue(rtl::OUString("PageStyle")) >>= styleName;
            if (!visible || !numbered.insert(styleName).second)
                continue;
            Reference<beans::XPropertySet> style(styles->getByName(styleName), UNO_QUERY_THROW);
            style->setPropertyValue(rtl::OUString("HeaderIsOn"), uno::Any(true));
            Reference<sheet::XHeaderFooterContent> content(style->getPropertyValue(rtl::OUString("RightPageHeaderContent")), UNO_QUERY_THROW);
            Reference<text::XText> right = content->getRightText();
            right->setString(rtl::OUString());
            right->insertTextContent(right->getEnd(), pageNumberField(loaded), false);
            style->setPropertyValue(rtl::OUString("RightPageHeaderContent"), uno::Any(content));
            // Numbering runs on over the sheets from the first visible one.
            style->setPropertyValue(rtl::OUString("FirstPageNumber"), uno::Any(sal_Int16(firstSet ? 0 : firstNumber)));
            firstSet = true;
        }
        loaded.store(target, "calc_pdf_Export");
    })));
}

void LibreOfficeConverter::finish()
{
    end(UnoCaller::Waiting::KeepingWindowPainted);
}

void LibreOfficeConverter::end(UnoCaller::Waiting waiting)
{
    if (!m_office)
        return;
    std::shared_ptr<LibreOfficeSuite::Uno> uno = m_office->m_uno;
    try {
        m_office->m_caller->run(guarded([uno] {
            if (uno->desktop.is())
                uno->desktop->terminate();
        }), m_office->m_options.callLimit, waiting);
    } catch (const std::exception &) {
        // An office that went away on its own has nothing left to end.
    }
    m_office.reset();
    // The office writes into its profile while it ends: the profile is let go after it.
    const QByteArray profile = QUrl::fromLocalFile(m_profilePath).toString().toUtf8();
    const QDeadlineTimer limit(EndLimit);
    while (officeRunsWith(profile) && !limit.hasExpired())
        QThread::msleep(10);
    m_profile.reset();
    m_profileLock.reset();
}
