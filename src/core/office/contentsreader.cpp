/*
 * Finds the headings and the figure and table captions of a text document, and gives each its page
 * and text position. read first checks the file. It then asks the layout for paragraphs, using a
 * filter that also polls the cancel flag, and turns each paragraph that yields something into an
 * entry through entryOf. Finally it maps the paragraphs' body offsets to positions through the
 * text source. entryOf tries a heading first, based on the outline level, and otherwise a caption,
 * found either from typed words such as "Рисунок 3" or from a caption sequence. Both cancellation
 * and office call failures leave the result with no entries and a message.
 */
#include "office/contentsreader.h"

#include "model/reportfilekinds.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Outline levels 1 to 5 are headings, and their level is stored counting from 0, so level 1
// becomes 0.
constexpr int DeepestHeading = 5;

// "Рисунок 3.2 – Схема", "Рис. 4: Разрез", "Figure 1. Map", "Таблица 4 — Ресурсы"; the
// number may start with an appendix's letter ("А.1") and have hyphens ("3-2").
const QRegularExpression &captionPattern()
{
    // Group 1 is the word, group 2 the number, and group 3 the rest. The number must be followed
    // by a separator, a space or the end, so "Таблица4а" does not match.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(рисунок|рис\\.|figure|таблица|табл\\.|table)\\s*((?:[A-ZА-ЯЁ]\\.)?\\d+(?:[.\\-]\\d+)*)"
                                                           "(?:\\s*[.:\\-–—]|\\s|$)\\s*(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// A number typed before a heading's text: "2.1 Стратиграфия", "3. Методика работ".
const QRegularExpression &headingNumberPattern()
{
    // A bare "3." still matches, but because group 2 is then empty, headingOf keeps "3." as the
    // heading's text.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)*)\\.?(?:\\s+(.*))?$"), QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// A line of a contents typed by hand ends with a tab and its page: it names a caption,
// it is not one.
const QRegularExpression &contentsLinePattern()
{
    // For example, "Рисунок 2 Карта\t14" is a contents line, so it is not taken as a caption.
    static const QRegularExpression pattern(QStringLiteral("\\t\\s*\\d+\\s*$"));
    return pattern;
}

// The rest of a caption after its number and the dash, colon or period after that.
QString afterSeparator(const QString &rest)
{
    static const QRegularExpression separator(QStringLiteral("^\\s*[.:\\-–—]?\\s*"));
    // For example, " – Схема" gives "Схема". At most one separator character is removed.
    return rest.mid(separator.match(rest).capturedLength()).trimmed();
}

// The list number without the period or bracket a list puts after it.
QString cleanNumber(QString number)
{
    number = number.trimmed();
    // For example, "2.1)" and "3." become "2.1" and "3". Several trailing marks in a row are all
    // removed.
    while (number.endsWith(QLatin1Char('.')) || number.endsWith(QLatin1Char(')')))
        number.chop(1);
    return number.trimmed();
}

std::optional<ContentsEntry::List> listOfSequence(const QString &name)
{
    // Sequence names are compared trimmed and lower-cased, and any other name yields no caption.
    static const QStringList figures = {QStringLiteral("figure"), QStringLiteral("illustration"), QStringLiteral("drawing"),
                                        QStringLiteral("рисунок"), QStringLiteral("иллюстрация")};
    static const QStringList tables = {QStringLiteral("table"), QStringLiteral("таблица")};
    const QString lower = name.trimmed().toLower();
    if (figures.contains(lower))
        return ContentsEntry::List::Illustrations;
    if (tables.contains(lower))
        return ContentsEntry::List::Tables;
    return std::nullopt;
}

std::optional<ContentsEntry> headingOf(const DocumentParagraph &paragraph)
{
    if (paragraph.outlineLevel < 1 || paragraph.outlineLevel > DeepestHeading)
        return std::nullopt;
    ContentsEntry entry;
    entry.level = paragraph.outlineLevel - 1;
    // A number from the paragraph's list numbering wins. A number typed in the text is taken only
    // when that list label is empty.
    entry.number = cleanNumber(paragraph.listLabel);
    entry.text = paragraph.text.trimmed();
    if (entry.number.isEmpty()) {
        const QRegularExpressionMatch typed = headingNumberPattern().match(entry.text);
        // For example, a typed "2.1 Стратиграфия" gives the number "2.1" and the text
        // "Стратиграфия".
        if (typed.hasMatch() && !typed.captured(2).trimmed().isEmpty()) {
            entry.number = typed.captured(1);
            entry.text = typed.captured(2).trimmed();
        }
    }
    // A heading with no text left is dropped, whatever its number.
    if (entry.text.isEmpty())
        return std::nullopt;
    return entry;
}

std::optional<ContentsEntry> captionOf(const DocumentParagraph &paragraph)
{
    if (contentsLinePattern().match(paragraph.text).hasMatch())
        return std::nullopt;
    ContentsEntry entry;
    const QRegularExpressionMatch typed = captionPattern().match(paragraph.text);
    if (typed.hasMatch()) {
        const QString word = typed.captured(1).toLower();
        // Words that start with "р" (рисунок, рис.) or equal "figure" go to illustrations, and all
        // the others go to tables.
        entry.list = word.startsWith(u'р') || word == QLatin1String("figure") ? ContentsEntry::List::Illustrations : ContentsEntry::List::Tables;
        entry.number = cleanNumber(typed.captured(2));
        // A caption of a word and a number alone keeps them as its text.
        entry.text = afterSeparator(typed.captured(3));
        if (entry.text.isEmpty())
            entry.text = paragraph.text.trimmed();
        return entry;
    }
    const std::optional<ContentsEntry::List> list = listOfSequence(paragraph.sequence);
    if (!list)
        return std::nullopt;
    entry.list = *list;
    entry.number = cleanNumber(paragraph.sequenceValue);
    // For example, the text "Рисунок 5 – Разрез" with sequence value "5" gives the text "Разрез".
    // When the value is not found in the text, the whole paragraph becomes the text.
    const qsizetype number = paragraph.sequenceValue.isEmpty() ? -1 : paragraph.text.indexOf(paragraph.sequenceValue);
    entry.text = number < 0 ? paragraph.text.trimmed() : afterSeparator(paragraph.text.mid(number + paragraph.sequenceValue.size()));
    return entry;
}

}

std::optional<ContentsEntry> ContentsReader::entryOf(const DocumentParagraph &paragraph)
{
    if (paragraph.inIndex)
        return std::nullopt;
    if (std::optional<ContentsEntry> heading = headingOf(paragraph))
        return heading;
    if (paragraph.outlineLevel > 0)
        return std::nullopt; // a deeper heading is no caption either
    return captionOf(paragraph);
}

QString ContentsReader::listName(ContentsEntry::List list)
{
    switch (list) {
    case ContentsEntry::List::Sections:
        return QStringLiteral("sections");
    case ContentsEntry::List::Illustrations:
        return QStringLiteral("illustrations");
    case ContentsEntry::List::Tables:
        return QStringLiteral("tables");
    }
    // This is reached only for a value outside the enumerators.
    return {};
}

namespace {

// Thrown on the office's thread between two paragraphs, past the office's own calls.
struct ReadingCancelled
{
};

}

ContentsResult ContentsReader::read(const QString &path, const Cancel &cancel)
{
    ContentsResult result;
    if (!QFileInfo(path).isFile()) {
        result.message = QStringLiteral("Файл \"%1\" не найден").arg(path);
        return result;
    }
    if (!ReportFileKinds::isTextDocument(path)) {
        result.message = QStringLiteral("Файл \"%1\" не текстовый документ: заголовки и подписи читаются из файлов doc, docx, docm, odt и rtf").arg(path);
        return result;
    }
    try {
        // The check runs on the office's thread: it holds its own share of the flag.
        const QList<DocumentParagraph> paragraphs = m_layout.paragraphs(path, [cancel](const DocumentParagraph &each) {
            if (cancel && cancel->load())
                throw ReadingCancelled();
            return entryOf(each).has_value();
        });
        QList<qint64> offsets;
        for (const DocumentParagraph &paragraph : paragraphs) {
            if (std::optional<ContentsEntry> entry = entryOf(paragraph)) {
                entry->page = paragraph.page;
                result.entries.append(*entry);
                // offsets stays parallel to entries, so found[i] belongs to entry i.
                offsets.append(paragraph.bodyOffset);
            }
        }
        if (result.entries.isEmpty()) {
            result.outcome = ContentsResult::Outcome::Empty;
            result.message = QStringLiteral("В документе \"%1\" нет заголовков и подписей рисунков и таблиц").arg(path);
            return result;
        }
        // Positions are looked up only once there are entries to place.
        const TextPositions positions = m_source.positionsOf(path, [this, &path] { return m_layout.textParts(path); });
        const QList<qint64> found = positions.positionsAt(offsets, m_layout.bodyText(path));
        // The loop runs over found, so any entries beyond its size keep the position entryOf gave
        // them.
        for (qsizetype i = 0; i < found.size(); ++i)
            result.entries[i].position = found.at(i);
    } catch (const ReadingCancelled &) {
        // Entries gathered before the cancel are discarded, so a cancelled read never returns a
        // partial list.
        result.entries.clear();
        result.outcome = ContentsResult::Outcome::Cancelled;
        result.message = QStringLiteral("Чтение документа \"%1\" отменено").arg(path);
        return result;
    } catch (const OfficeCallError &error) {
        result.entries.clear();
        result.message = QStringLiteral("Не удалось прочитать документ \"%1\": %2").arg(path, QString::fromUtf8(error.what()));
        return result;
    }
    result.outcome = ContentsResult::Outcome::Found;
    return result;
}
