/*
 * Answers where a Word position or a searched text lies in a document. read yields the document's
 * positions, then atPosition or findText picks a position, and describe fills in the page and the
 * rest of the paragraph. Every failure leaves a message in the result. A missing file or a failed
 * read keeps the default Unreadable outcome, while an out-of-range position or text that isn't
 * found sets NotFound.
 */
#include "office/textlocator.h"

#include "services/textlayout.h"

#include <QFileInfo>

std::optional<TextPositions> TextLocator::read(const QString &path, LocateResult &result)
{
    // A missing path is reported before any office call is made.
    if (!QFileInfo(path).isFile()) {
        result.message = QStringLiteral("Файл \"%1\" не найден").arg(path);
        return std::nullopt;
    }
    try {
        // textParts is handed over as a callback rather than called here; an OfficeCallError
        // thrown during the read lands in the catch below.
        return m_source.positionsOf(path, [this, &path] { return m_layout.textParts(path); });
    } catch (const OfficeCallError &error) {
        result.message = QStringLiteral("Не удалось прочитать документ \"%1\": %2").arg(path, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// The page comes from the office's layout; the text from the document as Word counts it.
void TextLocator::describe(const QString &path, const TextPositions &positions, qint64 position, LocateResult &result)
{
    try {
        const QString body = m_layout.bodyText(path);
        // officeOffset aligns Word's text with the office's body text to give the offset that
        // pageAt expects.
        result.page = m_layout.pageAt(path, positions.officeOffset(position, body));
    } catch (const OfficeCallError &error) {
        result.outcome = LocateResult::Outcome::Unreadable;
        result.message = QStringLiteral("Не удалось разметить страницы документа \"%1\": %2").arg(path, QString::fromUtf8(error.what()));
        return;
    }
    // Found is set only after both layout calls succeed.
    result.outcome = LocateResult::Outcome::Found;
    result.position = position;
    result.text = positions.visibleText(position, positions.paragraphAt(position).end);
}

LocateResult TextLocator::atPosition(const QString &path, qint64 position)
{
    LocateResult result;
    const std::optional<TextPositions> positions = read(path, result);
    if (!positions)
        return result;
    // Valid positions run from 0 to length() - 1, so with length 500 a position of 500 is
    // rejected.
    if (position < 0 || position >= positions->length()) {
        result.outcome = LocateResult::Outcome::NotFound;
        result.message = QStringLiteral("Адрес %1 лежит за концом текста: в документе %2 позиций").arg(position).arg(positions->length());
        return result;
    }
    // A position inside a field's code moves back to that field's begin mark.
    describe(path, *positions, positions->outsideFieldCode(position), result);
    return result;
}

LocateResult TextLocator::findText(const QString &path, const QString &text)
{
    LocateResult result;
    const std::optional<TextPositions> positions = read(path, result);
    if (!positions)
        return result;
    // findParagraph returns the paragraph's start, so the result's text is the whole paragraph.
    const std::optional<qint64> start = positions->findParagraph(text);
    if (!start) {
        result.outcome = LocateResult::Outcome::NotFound;
        result.message = QStringLiteral("Текст \"%1\" в документе не найден").arg(text);
        return result;
    }
    describe(path, *positions, *start, result);
    return result;
}
