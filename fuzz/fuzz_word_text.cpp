// Word documents from bytes: the .doc and .docx readers with their containers, and the
// mapping of the text read (or of the input taken as a text) to an office text and back.
#include "office/textpositions.h"
#include "office/wordtextreader.h"

#include <QBuffer>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Every query of the model: the cheap ones at a spread of places, the mappings (each
// aligns the two texts) at one place against an office text made from the stream itself
// and against one given by the input.
void query(const TextPositions &positions, const QString &office)
{
    const qint64 n = positions.length();
    for (qint64 at : {qint64(-1), qint64(0), n / 3, n / 2, n, n + 1}) {
        positions.outsideFieldCode(at);
        const TextPositions::Paragraph paragraph = positions.paragraphAt(at);
        positions.visibleText(paragraph.start, paragraph.end);
    }
    for (const QString &body : {positions.visibleText(0, n), office}) {
        const qint64 offset = positions.officeOffset(n / 3, body);
        positions.positionAt(offset, body);
    }
    positions.findParagraph(office.left(8));
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith("PK") || bytes.startsWith("\xD0\xCF\x11\xE0")) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const WordTextResult result = WordTextReader::read(buffer, QStringLiteral("fuzz"));
        if (result.ok)
            query(result.positions, result.positions.visibleText(0, 200));
        return 0;
    }
    // Otherwise: Word's stream, a NUL, the office's text; a '\x07' after a '\x07' ends a row.
    // Texts past a few thousand characters only slow the search for differences down.
    const QString text = QString::fromUtf8(bytes).left(2048);
    const qsizetype split = text.indexOf(QChar(0));
    const QString stream = split < 0 ? text : text.left(split);
    QList<qint64> rowMarks;
    for (qsizetype i = 1; i < stream.size(); ++i) {
        if (stream[i] == QChar(0x07) && stream[i - 1] == QChar(0x07))
            rowMarks.append(i);
    }
    query(TextPositions(stream, rowMarks), split < 0 ? QString() : text.mid(split + 1));
    return 0;
}
