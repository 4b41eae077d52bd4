#include "office/textpositionsource.h"

#include "model/reportfilekinds.h"
#include "office/wordtextreader.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPositions, "geolrep.positions", QtInfoMsg)

TextPositions TextPositionSource::positionsOf(const QString &path, const OfficeParts &officeParts)
{
    const QFileInfo file(path);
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
        case Kind::Field: stream += QChar(0x13) + part.code + QChar(0x14) + part.text + QChar(0x15); break;
        case Kind::ParagraphEnd: stream += QLatin1Char('\r'); break;
        case Kind::CellEnd: stream += QChar(0x07); break;
        case Kind::RowEnd:
            rowMarks.append(stream.size());
            stream += QChar(0x07);
            break;
        case Kind::PageBreak: stream += QChar(0x0c); break;
        case Kind::Object: stream += QChar(0x01); break;
        case Kind::NoteMark: stream += QChar(0x02); break;
        }
    }
    return TextPositions(stream, rowMarks);
}
