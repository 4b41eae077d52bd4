/*
 * Gives a document's Word positions, read from the Word file itself when that works and otherwise
 * built from the pieces the office reads. positionsOf keeps the last result, keyed by absolute
 * path, modification time and size, so repeated questions about an unchanged file skip both
 * readers. fromParts turns each piece into the marks WordMarks defines and records where row marks
 * fall.
 */
#include "office/textpositionsource.h"

#include "model/reportfilekinds.h"
#include "office/wordmarks.h"
#include "office/wordtextreader.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPositions, "geolrep.positions", QtInfoMsg)

TextPositions TextPositionSource::positionsOf(const QString &path, const OfficeParts &officeParts)
{
    const QFileInfo file(path);
    // Another path, or a changed time or size, counts the document again; an empty m_path means
    // nothing is kept yet.
    if (!m_path.isEmpty() && m_path == file.absoluteFilePath() && m_modified == file.lastModified() && m_size == file.size())
        return m_positions;
    TextPositions positions;
    bool read = false;
    if (ReportFileKinds::readsAsWordFile(path)) {
        const WordTextResult result = WordTextReader::read(path);
        read = result.ok;
        if (read)
            positions = result.positions;
        else
            qCDebug(lcPositions).noquote() << result.message; // the office's reading stands in
    }
    // Covers both files that are not Word files and Word files the reader rejected; if the office
    // call throws, the kept result stays as it was.
    if (!read)
        positions = fromParts(officeParts());
    m_path = file.absoluteFilePath();
    m_modified = file.lastModified();
    m_size = file.size();
    m_positions = positions;
    return positions;
}

TextPositions TextPositionSource::fromParts(const QList<WriterTextPart> &parts)
{
    using Kind = WriterTextPart::Kind;
    QString stream;
    QList<qint64> rowMarks;
    for (const WriterTextPart &part : parts) {
        switch (part.kind) {
        case Kind::Text: stream += part.text; break;
        case Kind::Field: stream += QChar(WordMarks::FieldBegin) + part.code + QChar(WordMarks::FieldSeparator) + part.text + QChar(WordMarks::FieldEnd); break;
        case Kind::ParagraphEnd: stream += QLatin1Char('\r'); break;
        case Kind::CellEnd: stream += QChar(WordMarks::CellMark); break;
        case Kind::RowEnd:
            // Taken before the mark is appended, so it is the mark's own position, e.g. 5 in a
            // stream that held five characters.
            rowMarks.append(stream.size());
            stream += QChar(WordMarks::CellMark);
            break;
        case Kind::PageBreak: stream += QChar(WordMarks::PageBreak); break;
        case Kind::Object: stream += QChar(WordMarks::InlineObject); break;
        case Kind::NoteMark: stream += QChar(WordMarks::NoteReference); break;
        }
    }
    return TextPositions(stream, rowMarks);
}
