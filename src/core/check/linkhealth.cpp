/*
 * Checks a report's rows against the files they link. run collects the rows of the three lists
 * whose file resolves inside the folder and groups them by canonical path, so each file is read
 * once. checkFile then picks the text, workbook or page reader by the file's kind and buffers that
 * file's findings. A shared cancel flag is polled between steps and thrown out as Cancelled, so a
 * cancelled run returns no findings. Last, every report file that no row reached is reported as
 * unlinked.
 */
#include "check/linkhealth.h"

#include "check/reportmanifest.h"
#include "model/reportfilekinds.h"
#include "model/reportpath.h"
#include "office/textpositions.h"
#include "office/textpositionsource.h"
#include "services/pagecounter.h"
#include "services/textlayout.h"
#include "services/workbooksheets.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

// One row that links a file: its list, its index in that list, and a pointer into the model's
// list, which is valid only while run holds the model.
struct LinkHealth::LinkedRow
{
    ContentsEntry::List list;
    int row;
    const TSectType *record;
};

struct LinkHealth::LinkedFile
{
    QString path;   // absolute
    QString stored; // as the first row linking it stores it
    QList<LinkedRow> rows;
};

namespace {

// Thrown between two questions to a file when the user has cancelled the check.
struct Cancelled
{
};

// Builds a finding in LinkFinding's member order: kind, text, list, row, file.
LinkFinding rowFinding(LinkFinding::Kind kind, const QString &text, ContentsEntry::List list, int row, const QString &file)
{
    return {kind, text, list, row, file};
}

// A whole non-negative number after trimming, else none: " 12 " gives 12, while "-3", "" or "12a"
// give none. A row with no usable page or address is therefore passed over.
std::optional<qint64> numberOf(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok && number >= 0 ? std::optional<qint64>(number) : std::nullopt;
}

// The row's text without the number it may start with, and without a trailing period.
QString rowText(const TSectType &row)
{
    QString text = row.vText.trimmed();
    const QString number = row.vSectNum.trimmed();
    // The number is cut only when the text starts with it exactly. Example: "1.2 Intro." with
    // number "1.2" becomes " Intro.", then "intro.", and after every trailing period is chopped,
    // "intro".
    if (!number.isEmpty() && text.startsWith(number))
        text = text.mid(number.size());
    QString comparable = LinkHealth::comparable(text);
    while (comparable.endsWith(QLatin1Char('.')))
        comparable.chop(1);
    return comparable;
}

// One corner of a cell range, with the column counted from 1 for A.
struct CellReference
{
    int column = 0;
    qint64 row = 0;
};

// Reads the letters as base 26 with A as 1: "C" is 3, "AB" is 1·26 + 2 = 28. Only letters reach
// here, since cellRange's pattern admits one to three of them.
int columnNumber(const QString &letters)
{
    int number = 0;
    for (const QChar letter : letters)
        number = number * 26 + (letter.toUpper().unicode() - 'A' + 1);
    return number;
}

// "$B$4", "B4", "$A$1:$C$9": the range's corners; none for anything else.
std::optional<QList<CellReference>> cellRange(const QString &address)
{
    // Optional dollar signs, one to three letters and one to seven digits per corner, and an
    // optional second corner after a colon. Anything else, such as a sheet-qualified or named
    // range, gives none.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})(?::\\$?([A-Za-z]{1,3})\\$?(\\d{1,7}))?$"));
    const QRegularExpressionMatch match = pattern.match(address.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // "$A$1:$C$9" gives the corners (1, 1) and (3, 9); "B4" gives (2, 4) alone.
    QList<CellReference> corners{{columnNumber(match.captured(1)), match.captured(2).toLongLong()}};
    if (match.hasCaptured(3))
        corners.append({columnNumber(match.captured(3)), match.captured(4).toLongLong()});
    return corners;
}

// True when each corner lies within the sheet: a column up to sheet.columns and a row from 1 to
// sheet.rows. Row 0, which the pattern admits, fails here.
bool fitsSheet(const QList<CellReference> &corners, const WorkbookSheet &sheet)
{
    return std::all_of(corners.cbegin(), corners.cend(), [&sheet](const CellReference &corner) {
        return corner.column <= sheet.columns && corner.row >= 1 && corner.row <= sheet.rows;
    });
}

// The paragraphs of a document as the check compares them, in Word's positions.
struct ParagraphTexts
{
    // Parallel to texts: the same index names the same paragraph.
    QList<qint64> starts;
    QStringList texts;

    explicit ParagraphTexts(const TextPositions &positions)
    {
        qint64 start = 0;
        // Each step asks for the paragraph at the position just past the previous one. Taking the
        // larger of end and start before adding one makes every step advance, even for an empty
        // paragraph, so the loop ends.
        while (start < positions.length()) {
            const TextPositions::Paragraph paragraph = positions.paragraphAt(start);
            starts.append(paragraph.start);
            texts.append(LinkHealth::comparable(positions.visibleText(paragraph.start, paragraph.end)));
            start = std::max(paragraph.end, paragraph.start) + 1;
        }
    }

    // The paragraph that holds a position; -1 beyond the text.
    qsizetype at(qint64 position, qint64 length) const
    {
        // Empty text, or a negative or past-the-end position, gives -1.
        if (starts.isEmpty() || position < 0 || position >= length)
            return -1;
        // upper_bound finds the first start beyond the position, so the one before it holds the
        // position. With starts 0, 10, 25, position 12 gives index 1.
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), position);
        return next - starts.cbegin() - 1;
    }

    // The paragraph, other than one, that is the text, else the first that holds it (a
    // contents line holds a heading's text too); -1 when none does.
    qsizetype find(const QString &text, qsizetype other) const
    {
        // other is the paragraph already tried at the row's position. Example: searching "intro"
        // over "contentsintro3" and "1intro": the first only holds it and is kept as the fallback,
        // while the second is the text after a number and wins.
        qsizetype holding = -1;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i == other || !texts.at(i).contains(text))
                continue;
            if (texts.at(i) == text || isNumbered(texts.at(i), text))
                return i;
            if (holding < 0)
                holding = i;
        }
        return holding;
    }

    // "2.1Стратиграфия" for "Стратиграфия": the text after its number alone.
    static bool isNumbered(const QString &paragraph, const QString &text)
    {
        // The paragraph must end with the text, and everything before it must be digits and dots:
        // "2.1intro" passes for "intro", "a2intro" does not.
        if (!paragraph.endsWith(text))
            return false;
        const QStringView number = QStringView(paragraph).left(paragraph.size() - text.size());
        return std::all_of(number.begin(), number.end(), [](QChar each) { return each.isDigit() || each == QLatin1Char('.'); });
    }
};

}

// Drops every white-space and format-category character, which covers soft hyphens, then
// case-folds. "Geo Logy" and "geology" thus compare equal.
QString LinkHealth::comparable(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar each : text) {
        if (!each.isSpace() && each.category() != QChar::Other_Format)
            result.append(each);
    }
    return result.toCaseFolded();
}

// All five kinds in declaration order, built once on the first call.
const QList<LinkFinding::Kind> &LinkHealth::kinds()
{
    static const QList<LinkFinding::Kind> all = {LinkFinding::Kind::PageBeyondFile, LinkFinding::Kind::TextMoved,
                                                 LinkFinding::Kind::CellRangeMissing, LinkFinding::Kind::Unreadable,
                                                 LinkFinding::Kind::UnlinkedFile};
    return all;
}

QString LinkHealth::kindName(LinkFinding::Kind kind)
{
    switch (kind) {
    case LinkFinding::Kind::PageBeyondFile:
        return QStringLiteral("page");
    case LinkFinding::Kind::TextMoved:
        return QStringLiteral("text");
    case LinkFinding::Kind::CellRangeMissing:
        return QStringLiteral("range");
    case LinkFinding::Kind::Unreadable:
        return QStringLiteral("unreadable");
    case LinkFinding::Kind::UnlinkedFile:
        return QStringLiteral("unlinked");
    }
    // Every kind has a case, so this empty result is reached only for a value outside the enum.
    return {};
}

QString LinkHealth::kindCaption(LinkFinding::Kind kind)
{
    switch (kind) {
    case LinkFinding::Kind::PageBeyondFile:
        return QStringLiteral("Страница за пределами файла");
    case LinkFinding::Kind::TextMoved:
        return QStringLiteral("Текст не по адресу");
    case LinkFinding::Kind::CellRangeMissing:
        return QStringLiteral("Нет диапазона ячеек");
    case LinkFinding::Kind::Unreadable:
        return QStringLiteral("Файл не прочитан");
    case LinkFinding::Kind::UnlinkedFile:
        return QStringLiteral("Файл не связан");
    }
    return {};
}

LinkHealthResult LinkHealth::run(const TERModelType &model, const QString &descriptionDirectory, const Progress &progress,
                                 const Cancel &cancel)
{
    LinkHealthResult result;
    // An empty folder gives an empty, not cancelled, result without reading anything.
    if (descriptionDirectory.isEmpty())
        return result;
    ReportPath::FolderListings listings;
    QList<LinkedFile> files;
    QHash<QString, qsizetype> fileIndex;
    // The lists in the order their rows are gathered. Files are checked in the order their first
    // row is met, so findings follow the lists.
    const std::pair<ContentsEntry::List, const QList<TSectType> *> lists[] = {
        {ContentsEntry::List::Sections, &model.vMainEls},
        {ContentsEntry::List::Illustrations, &model.vIlls},
        {ContentsEntry::List::Tables, &model.vTabls},
    };
    for (const auto &[list, rows] : lists) {
        for (qsizetype i = 0; i < rows->size(); ++i) {
            const TSectType &row = rows->at(i);
            if (row.vFilePath.trimmed().isEmpty())
                continue;
            const ReportPath::ReportFile file = ReportPath::resolve(descriptionDirectory, row.vFilePath, &listings);
            if (!file.inside || !QFileInfo(file.path).isFile())
                continue; // the statement's finding
            // Grouping by canonical path lets two spellings of one file, such as one with a ".."
            // step or through a symlink, share a single read. The first row's stored path names
            // the file in messages.
            const QString key = QFileInfo(file.path).canonicalFilePath();
            if (!fileIndex.contains(key)) {
                fileIndex.insert(key, files.size());
                files.append({file.path, row.vFilePath, {}});
            }
            // Rows are appended in list order, so each file's rows keep the order of the lists.
            files[fileIndex.value(key)].rows.append({list, int(i), &row});
        }
    }
    // Kept as a member so that stopIfCancelled works from deep inside the per-file checks.
    m_cancel = cancel;
    // Cancelled is not a std::exception, so it passes through checkFile's handlers and is caught
    // here.
    try {
        for (qsizetype i = 0; i < files.size(); ++i) {
            stopIfCancelled();
            if (progress)
                progress(int(i), int(files.size()), files.at(i).stored);
            checkFile(files.at(i), result.findings);
        }
        // A flag set while the last file was being read still cancels the whole run.
        stopIfCancelled();
    } catch (const Cancelled &) {
        return {{}, true}; // a part of the findings would read as all of them
    }
    if (progress)
        progress(int(files.size()), int(files.size()), QString());
    const QDir folder(descriptionDirectory);
    // Each report file found by walking the folder is matched by canonical path against the linked
    // files. One that no row reached becomes a file finding with row -1 and the default Sections
    // list.
    for (const QString &relative : ReportManifest::reportFiles(descriptionDirectory)) {
        const QString path = folder.filePath(relative);
        if (!fileIndex.contains(QFileInfo(path).canonicalFilePath()))
            result.findings.append({LinkFinding::Kind::UnlinkedFile,
                                    QStringLiteral("Файл отчета не связан ни с одной строкой: \"%1\"").arg(relative),
                                    ContentsEntry::List::Sections, -1, path});
    }
    return result;
}

void LinkHealth::stopIfCancelled() const
{
    // An absent flag never cancels.
    if (m_cancel && m_cancel->load())
        throw Cancelled();
}

void LinkHealth::checkFile(const LinkedFile &file, QList<LinkFinding> &findings)
{
    // Findings go into a buffer first, so when a reader throws midway the file gets one Unreadable
    // finding instead of a partial set.
    QList<LinkFinding> found;
    const auto unreadable = [&](const QString &reason) {
        // The first row stands for the file. rows is never empty, because a file is added only
        // together with its first row.
        const LinkedRow &first = file.rows.constFirst();
        findings.append(rowFinding(LinkFinding::Kind::Unreadable,
                                   QStringLiteral("Файл не прочитан, его ссылки не проверены: \"%1\": %2").arg(file.stored, reason),
                                   first.list, first.row, file.path));
    };
    try {
        // The file's kind and whether its reader is given pick the path: text documents, then
        // workbooks, then PDF and pictures by page count. Any other file, or one whose reader is
        // missing, is left unchecked with no finding.
        if (ReportFileKinds::isTextDocument(file.path) && m_readers.layout) {
            checkText(file, found);
        } else if (ReportFileKinds::isWorkbook(file.path) && m_readers.workbooks) {
            checkWorkbook(file, found);
        } else {
            PageCounter *counter = ReportFileKinds::isPdf(file.path) ? m_readers.pdfPages
                : ReportFileKinds::pictureKind(file.path) != ReportFileKinds::PictureKind::None ? m_readers.imagePages
                                                                                                 : nullptr;
            if (!counter)
                return;
            const int pages = counter->pageCount(file.path);
            // A zero or negative count means the counter could not tell, so the file is reported
            // as unreadable rather than flagging every page.
            if (pages <= 0) {
                unreadable(QStringLiteral("число страниц не определено"));
                return;
            }
            checkPages(file, pages, found);
        }
    } catch (const OfficeCallError &error) {
        unreadable(QString::fromUtf8(error.what()));
        return;
    } catch (const std::exception &error) {
        unreadable(QString::fromLocal8Bit(error.what()));
        return;
    }
    findings += found;
}

void LinkHealth::checkPages(const LinkedFile &file, int pages, QList<LinkFinding> &findings)
{
    // Only a page past the end is flagged. In a 5-page file, page 7 is flagged, while no page,
    // page 0 or page 5 is not.
    for (const LinkedRow &row : file.rows) {
        const std::optional<qint64> page = numberOf(row.record->vFilePage);
        if (page && *page > pages)
            findings.append(rowFinding(LinkFinding::Kind::PageBeyondFile,
                                       QStringLiteral("Страница за пределами файла: \"%1\", страница %2, в файле %3 (строка \"%4\")")
                                           .arg(row.record->vFilePath)
                                           .arg(*page)
                                           .arg(pages)
                                           .arg(row.record->vText),
                                       row.list, row.row, file.path));
    }
}

// The office lays the document out once for its pages; the positions come from the file
// itself where Word wrote it, else from the office's reading.
void LinkHealth::checkText(const LinkedFile &file, QList<LinkFinding> &findings)
{
    TextLayout &layout = *m_readers.layout;
    // Each costly office step runs only if some row needs it: the page count when a row names a
    // positive page, and positions when a row has both an address and comparable text.
    const bool asksPages = std::any_of(file.rows.cbegin(), file.rows.cend(), [](const LinkedRow &row) {
        return numberOf(row.record->vFilePage).value_or(0) > 0;
    });
    if (asksPages)
        checkPages(file, int(layout.pageCount(file.path)), findings);
    // Polled between the two office steps, so a cancel need not wait for the positions as well.
    stopIfCancelled();
    const bool asksText = std::any_of(file.rows.cbegin(), file.rows.cend(), [](const LinkedRow &row) {
        return numberOf(row.record->vAddress) && !rowText(*row.record).isEmpty();
    });
    if (!asksText)
        return;
    TextPositionSource source;
    const TextPositions positions = source.positionsOf(file.path, [&] { return layout.textParts(file.path); });
    const ParagraphTexts paragraphs(positions);
    // Fetched at most once per file, and only when a moved text is found elsewhere and its page
    // must be worked out.
    std::optional<QString> body;
    for (const LinkedRow &row : file.rows) {
        stopIfCancelled();
        const std::optional<qint64> position = numberOf(row.record->vAddress);
        const QString text = rowText(*row.record);
        if (!position || text.isEmpty())
            continue;
        // A row passes when the paragraph holding its address contains its text. An address past
        // the end gives -1 and falls through to the search.
        const qsizetype at = paragraphs.at(*position, positions.length());
        if (at >= 0 && paragraphs.texts.at(at).contains(text))
            continue;
        QString finding = QStringLiteral("Текст строки не найден по адресу: \"%1\", адрес %2 (строка \"%3\")")
                              .arg(row.record->vFilePath)
                              .arg(*position)
                              .arg(row.record->vText);
        // The search skips the paragraph already tried. When a match is found, its start is
        // converted with officeOffset before pageAt is asked, and both start and page are added to
        // the message.
        if (const qsizetype found = paragraphs.find(text, at); found >= 0) {
            if (!body)
                body = layout.bodyText(file.path);
            const qint64 start = paragraphs.starts.at(found);
            const qint64 page = layout.pageAt(file.path, positions.officeOffset(start, *body));
            finding += QStringLiteral("; найден по адресу %1, страница %2").arg(start).arg(page);
        }
        findings.append(rowFinding(LinkFinding::Kind::TextMoved, finding, row.list, row.row, file.path));
    }
}

// A workbook row's page names its sheet (or counts it from 1); its address, a range of it.
void LinkHealth::checkWorkbook(const LinkedFile &file, QList<LinkFinding> &findings)
{
    // The sheets are read once for all rows of the file.
    const QList<WorkbookSheet> sheets = m_readers.workbooks->sheetsOf(file.path);
    for (const LinkedRow &row : file.rows) {
        const QString sheetName = row.record->vFilePage.trimmed();
        if (sheetName.isEmpty())
            continue;
        // An exact sheet name wins, and only when none matches is the page read as a 1-based
        // index. With sheets A, B, C, "2" means B, but a sheet named "2" would be taken by name;
        // "0" or "4" finds nothing.
        auto sheet = std::find_if(sheets.cbegin(), sheets.cend(), [&](const WorkbookSheet &each) { return each.name == sheetName; });
        const std::optional<qint64> index = numberOf(sheetName);
        if (sheet == sheets.cend() && index && *index >= 1 && *index <= sheets.size())
            sheet = sheets.cbegin() + (*index - 1);
        if (sheet == sheets.cend()) {
            // The sheet count stands where checkPages puts the page count.
            findings.append(rowFinding(LinkFinding::Kind::PageBeyondFile,
                                       QStringLiteral("Страница за пределами файла: \"%1\", страница %2, в файле %3 (строка \"%4\")")
                                           .arg(row.record->vFilePath, sheetName)
                                           .arg(sheets.size())
                                           .arg(row.record->vText),
                                       row.list, row.row, file.path));
            continue;
        }
        // A row with a sheet but no address is checked for the sheet alone.
        const QString address = row.record->vAddress.trimmed();
        if (address.isEmpty())
            continue;
        const std::optional<QList<CellReference>> range = cellRange(address);
        // A malformed address is reported the same way as a range that does not fit.
        if (!range || !fitsSheet(*range, *sheet))
            findings.append(rowFinding(LinkFinding::Kind::CellRangeMissing,
                                       QStringLiteral("Диапазон ячеек не найден на листе: \"%1\", лист \"%2\", диапазон %3 (строка \"%4\")")
                                           .arg(row.record->vFilePath, sheet->name, address, row.record->vText),
                                       row.list, row.row, file.path));
    }
}
