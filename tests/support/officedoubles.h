/*
 * In-memory doubles of the desktop, office, converter, page counter and text layout services,
 * whose behaviour the tests set through public fields and whose calls they read back from text
 * logs. FakeDesktop keeps a window map and a stacking list and logs window actions. FakeOffice
 * returns preset selections and texts and throws OfficeCallError from whichever query failingStep
 * names. FakeConverter writes a tiny PDF header at each target, and FakeTextLayout serves
 * paragraphs built by setParagraphs. A test fills the fields, runs the code under test, then
 * checks calls, counters and written files.
 */
#pragma once

// Doubles of the desktop and the office, for the capture and opening logic.
#include "services/desktopservices.h"
#include "services/documentconverter.h"
#include "services/officeselectionlistener.h"
#include "services/officesuite.h"
#include "services/pagecounter.h"
#include "services/textlayout.h"

#include <QFile>

#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>

// A window as a test describes it. Looking up an unknown id yields a default window, with empty
// strings and not minimised.
struct FakeWindow
{
    QString executable;
    QString windowClass;
    QString title;
    bool minimised = false;
};

class FakeDesktop : public DesktopServices
{
public:
    // available() reflects isAvailable, and the reason text is fixed whatever the state.
    bool available() const override { return isAvailable; }
    QString unavailableReason() const override { return QStringLiteral("Нужен сеанс X11"); }
    quint64 foregroundWindow() override { return foreground; }
    QString windowExecutable(quint64 window) override { return windows.value(window).executable; }
    QString windowClass(quint64 window) override { return windows.value(window).windowClass; }
    // Lists the windows in stacking order, top first. An id in stacking with no entry in the map
    // comes out with an empty class and title.
    QList<DesktopWindow> topLevelWindows() override
    {
        QList<DesktopWindow> list;
        for (quint64 id : stacking)
            list.append({id, windows.value(id).windowClass, windows.value(id).title, windows.value(id).minimised});
        return list;
    }
    bool isMinimised(quint64 window) override { return windows.value(window).minimised; }
    // minimise only logs the call and leaves the window's minimised flag as it was. restore logs
    // the call and also clears the flag of a window that is in the map.
    void minimise(quint64 window) override { calls << QStringLiteral("minimise %1").arg(window); }
    void restore(quint64 window) override
    {
        calls << QStringLiteral("restore %1").arg(window);
        if (windows.contains(window))
            windows[window].minimised = false;
    }
    void activate(quint64 window) override { calls << QStringLiteral("activate %1").arg(window); }
    void focusOwnWindow() override { calls << QStringLiteral("focus own"); }
    // While terminalInFront is set, the keystroke is refused and not counted. Otherwise each send
    // adds one to copyKeystrokes.
    bool sendCopyKeystroke() override
    {
        if (terminalInFront)
            return false;
        ++copyKeystrokes;
        return true;
    }
    QString clipboardText() override { return clipboard; }
    QString selectionText() override { return selection; }
    bool openWithDefaultApplication(const QString &path) override
    {
        opened << path;
        return true;
    }
    // Never sleeps. It logs the duration, then calls onWait with the count including this wait, so
    // 1 on the first. A test can change the clipboard or the foreground window between polls this
    // way.
    void wait(int milliseconds) override
    {
        waits << milliseconds;
        if (onWait)
            onWait(int(waits.size()));
    }
    // A fixed path, so code that compares a window's executable with its own can be exercised.
    QString ownExecutable() const override { return QStringLiteral("/opt/geolrep/bin/geolrep-editor"); }

    // A window in front, listed on top of the others.
    void addWindow(quint64 id, const FakeWindow &window)
    {
        // Inserting a known id replaces its window, but prepend adds the id to stacking again, so
        // adding one id twice lists it twice.
        windows.insert(id, window);
        stacking.prepend(id);
    }

    bool isAvailable = true;
    bool terminalInFront = false;
    quint64 foreground = 0;
    QMap<quint64, FakeWindow> windows;
    QList<quint64> stacking; // top first
    QString clipboard;
    QString selection;
    int copyKeystrokes = 0;
    QList<int> waits;
    QStringList calls;
    QStringList opened;
    std::function<void(int)> onWait; // called with the number of waits so far
};

class FakeOffice : public OfficeSuite
{
public:
    bool available() const override { return isAvailable; }
    QString unavailableReason() const override { return QStringLiteral("Офисный пакет недоступен"); }
    // Counts every attempt and fails while the count is at most failingConnects. With
    // failingConnects 2, the first two calls return false and the third returns true.
    bool connect() override
    {
        ++connects;
        return connects > failingConnects;
    }
    // Each query that goes through step() throws when failingStep names it. loadDocument,
    // bringToFront and the watch calls do not go through step().
    void disableAlerts() override { step(QStringLiteral("disableAlerts")); }
    WriterSelection writerSelection() override
    {
        step(QStringLiteral("writerSelection"));
        return writer;
    }
    QString writerSelectedText() override
    {
        step(QStringLiteral("writerSelectedText"));
        return selectedText;
    }
    QString writerDocumentPath() override
    {
        step(QStringLiteral("writerDocumentPath"));
        return documentPath;
    }
    // The Calc top-left cell shares selectedText with the Writer selection.
    QString calcTopLeftCellText() override
    {
        step(QStringLiteral("calcTopLeftCellText"));
        return selectedText;
    }
    CalcSelection calcSelection() override
    {
        step(QStringLiteral("calcSelection"));
        return calc;
    }
    bool isDocumentOpen(const QString &path) override
    {
        step(QStringLiteral("isDocumentOpen"));
        return openDocuments.contains(path);
    }
    bool loadDocument(const QString &path) override
    {
        calls << QStringLiteral("load ") + path;
        return true;
    }
    QString writerBodyText(const QString &) override
    {
        step(QStringLiteral("writerBodyText"));
        return bodyText;
    }
    // Plain paragraphs of the body text, unless the test gives the pieces.
    QList<WriterTextPart> writerTextParts(const QString &) override
    {
        step(QStringLiteral("writerTextParts"));
        // Preset textParts are returned as they are. Otherwise each line of bodyText becomes a
        // Text part followed by a ParagraphEnd part, so "a\nb" gives four parts and an empty body
        // gives one empty Text part and one end.
        if (!textParts.isEmpty())
            return textParts;
        QList<WriterTextPart> parts;
        for (const QString &paragraph : bodyText.split(QLatin1Char('\n'))) {
            parts.append({WriterTextPart::Kind::Text, paragraph, {}});
            parts.append({WriterTextPart::Kind::ParagraphEnd, {}, {}});
        }
        return parts;
    }
    // All three selection calls share the step name "select", so that one name makes any of them
    // throw. The step runs before the log line, so a call that throws is not logged. The logs tell
    // them apart as "select <offset>", "page <n>" and "select <sheet> <address>".
    void writerSelectOffset(const QString &, qint64 offset) override
    {
        step(QStringLiteral("select"));
        calls << QStringLiteral("select %1").arg(offset);
    }
    void writerShowPage(const QString &, int page) override
    {
        step(QStringLiteral("select"));
        calls << QStringLiteral("page %1").arg(page);
    }
    void calcSelect(const QString &, const QString &sheet, const QString &address) override
    {
        step(QStringLiteral("select"));
        calls << QStringLiteral("select ") + sheet + QLatin1Char(' ') + address;
    }
    void bringToFront(const QString &path) override { calls << QStringLiteral("front ") + path; }

    // The watch request is logged even when the office is unavailable. In that case it returns the
    // reason and leaves the listener unset.
    WatchStart watchSelections(OfficeSelectionListener *listener) override
    {
        calls << QStringLiteral("watch");
        if (!isAvailable)
            return {false, unavailableReason()};
        selectionListener = listener;
        return {true, QString()};
    }
    void stopWatchingSelections() override
    {
        calls << QStringLiteral("stop watching");
        selectionListener = nullptr;
    }
    // Counts as watched only while a listener is set and attached is true. Clearing attached
    // models a watch that never reached a running office.
    bool selectionsWatched() const override { return selectionListener && attached; }
    // The documents the watch knows by their numbers; the selection of any other is gone.
    DocumentSelection documentSelection(quint64 document) override
    {
        // The step check comes first, then the read is logged, then an unknown document number
        // throws as if the document were closed.
        step(QStringLiteral("documentSelection"));
        calls << QStringLiteral("read %1").arg(document);
        if (!documents.contains(document))
            throw OfficeCallError("the document was closed");
        return documents.value(document);
    }

    bool isAvailable = true;
    OfficeSelectionListener *selectionListener = nullptr; // while the watch runs
    bool attached = true;    // the watch has reached a running office
    QMap<quint64, DocumentSelection> documents;
    int failingConnects = 0; // connect() fails this many times, then succeeds
    int connects = 0;
    QString failingStep;     // the call that throws
    WriterSelection writer;
    QString selectedText;
    QString documentPath;
    CalcSelection calc;
    QSet<QString> openDocuments;
    QString bodyText;
    QList<WriterTextPart> textParts;
    QStringList calls;

private:
    // Throws OfficeCallError naming the call when the name equals failingStep. An empty
    // failingStep matches no call, because every name passed in is non-empty.
    void step(const QString &name)
    {
        if (name == failingStep)
            throw OfficeCallError("the office refused " + name.toStdString());
    }
};

// Writes a small file for every conversion and records what it was asked.
class FakeConverter : public DocumentConverter
{
public:
    // An empty version throws, standing for an office that cannot be reached.
    QString officeVersion() override
    {
        if (version.isEmpty())
            throw OfficeCallError("no office");
        return version;
    }
    // Each conversion logs the kind, the source, the first number and the flag. For example,
    // convertWorkbook("b.xls", target, 3) logs "workbook b.xls 3".
    void convertText(const QString &source, const QString &target, int first, bool numberFirstPage) override
    {
        write(QStringLiteral("text %1 %2 %3").arg(source).arg(first).arg(numberFirstPage), target);
    }
    void convertPicture(const QString &source, const QString &target, int first, bool numberFirstPage) override
    {
        write(QStringLiteral("picture %1 %2 %3").arg(source).arg(first).arg(numberFirstPage), target);
    }
    void convertWorkbook(const QString &source, const QString &target, int first) override
    {
        write(QStringLiteral("workbook %1 %2").arg(source).arg(first), target);
    }
    void finish() override { ++finished; }

    QString version = QStringLiteral("7.4.7.2");
    QString failingSource; // converting this file fails
    QStringList calls;     // what was converted, with the first number
    int finished = 0;
    std::function<void()> onConvert; // called as each conversion starts

private:
    // The order of steps is to log, call onConvert, test for failure, then write. A failing
    // conversion is therefore logged but writes no file. failingSource is matched as a substring
    // of the whole log line.
    void write(const QString &call, const QString &target)
    {
        calls << call;
        if (onConvert)
            onConvert();
        if (!failingSource.isEmpty() && call.contains(failingSource))
            throw OfficeCallError("the office failed");
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n");
    }
};

// Page counts by the name of the written file's source, as the converter wrote it.
class FakePageCounter : public PageCounter
{
public:
    // Reads the file and discards its content, counts the call, and returns the same number of
    // pages for every file.
    int pageCount(const QString &pdfFile) override
    {
        QFile file(pdfFile);
        file.open(QIODevice::ReadOnly);
        Q_UNUSED(file.readAll());
        ++counted;
        return pages;
    }
    int pages = 3;
    int counted = 0;
};

// A document of the office's own format as the private office would lay it out: its
// paragraphs, pieces and body text are the test's; every paragraph asked for is on page.
class FakeTextLayout : public TextLayout
{
public:
    // The body text, parts, page at any offset and page count are fixed values that the test sets.
    QString bodyText(const QString &) override { return body; }
    QList<WriterTextPart> textParts(const QString &) override { return parts; }
    qint64 pageAt(const QString &, qint64) override { return page; }
    qint64 pageCount(const QString &) override { return pages; }
    // Logs the path and throws the failure message when one is set. Otherwise it returns a copy of
    // the document in which each paragraph that needsPage accepts gets page, counted in
    // pagesAsked; the stored document keeps no pages.
    QList<DocumentParagraph> paragraphs(const QString &path, const std::function<bool(const DocumentParagraph &)> &needsPage) override
    {
        readPaths << path;
        if (failure)
            throw OfficeCallError(failure);
        QList<DocumentParagraph> laidOut = document;
        for (DocumentParagraph &each : laidOut) {
            if (needsPage(each)) {
                each.page = page;
                ++pagesAsked;
            }
        }
        return laidOut;
    }
    void finish() override {}

    // Paragraphs of the given texts and outline levels, one after another in the body.
    void setParagraphs(const QList<std::pair<QString, int>> &paragraphs)
    {
        // Rebuilds the document, parts and body from scratch. Paragraphs are joined by '\n', and
        // each bodyOffset marks where its text begins, so ("Ab", 1), ("C", 2) gives the body
        // "Ab\nC" with offsets 0 and 3.
        document.clear();
        parts.clear();
        body.clear();
        for (const auto &[text, level] : paragraphs) {
            if (!document.isEmpty())
                body += QLatin1Char('\n');
            DocumentParagraph each;
            each.bodyOffset = body.size();
            each.text = text;
            each.outlineLevel = level;
            document.append(each);
            body += text;
            parts += {{WriterTextPart::Kind::Text, text, {}}, {WriterTextPart::Kind::ParagraphEnd, {}, {}}};
        }
    }

    QList<DocumentParagraph> document;
    QString body;
    QList<WriterTextPart> parts;
    // Returned by pageAt for every offset and given to every paragraph that is asked for; pages is
    // the total that pageCount reports.
    qint64 page = 7;
    qint64 pages = 9;
    // Null means paragraphs() does not throw.
    const char *failure = nullptr;
    int pagesAsked = 0;
    QStringList readPaths;
};
