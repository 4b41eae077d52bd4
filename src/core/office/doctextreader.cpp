/*
 * Recovers the main text of a Word 97-2003 .doc and the character positions of its table row
 * marks. DocTextReader::read takes the WordDocument stream, reads the FIB to learn the text
 * length, which table stream to use and where the Clx and PlcBtePapx lie. readPieces then turns
 * the Clx into an ordered, gap-free list of pieces, and assembleText joins their characters into
 * one string. RowMarkReader maps a mark's stream offset to its paragraph properties, and
 * findRowMarks walks the text once, in step with the pieces, to collect the row marks. The first
 * failure ends the reading with its message.
 */
#include "office/doctextreader.h"

#include "office/compoundfile.h"
#include "office/wordmarks.h"

#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr quint16 WordIdent = 0xA5EC;
constexpr quint16 FirstWord97Version = 0x00C0; // Word 6 and 95 files have another FIB
constexpr quint16 EncryptedFlag = 0x0100;
constexpr quint16 OneTableFlag = 0x0200;
constexpr int BtePapxPair = 13; // fcPlcfBtePapx in FibRgFcLcb97
constexpr int ClxPair = 33;     // fcClx
constexpr qint64 FkpSize = 512;
constexpr quint32 CompressedBit = 0x40000000;

constexpr quint16 SprmTableRowEnd = 0x2417;      // sprmPFTtp
constexpr quint16 SprmInnerTableRowEnd = 0x244C; // sprmPFInnerTtp
constexpr quint16 SprmHugePapx = 0x6646;
constexpr quint16 SprmHugePapxOld = 0x6645;
constexpr quint16 SprmTableDefinition = 0xD608;  // sprmTDefTable
constexpr quint16 SprmChangeTabs = 0xC615;       // sprmPChgTabs

QString damaged(const QString &detail)
{
    return QStringLiteral("файл повреждён (%1)").arg(detail);
}

// Offsets are checked before every read; these only read.
quint16 u16(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// True when size bytes starting at at lie wholly inside bytes. Comparing size with bytes.size() -
// at means at + size is never formed, and an empty range at the very end still fits. Example: for
// 10 bytes, fits(8, 2) holds and fits(8, 3) does not.
bool fits(const QByteArray &bytes, qint64 at, qint64 size)
{
    return at >= 0 && size >= 0 && at <= bytes.size() && size <= bytes.size() - at;
}

// 8-bit text is Windows-1252, except that the bytes 0x80-0x9F Word stores as themselves
// stand for these characters only (0x80, 0x81, 0x8D-0x90, 0x9D and 0x9E stay as they are).
QChar compressedCharacter(quint8 byte)
{
    static const char16_t high[32] = {
        0x0080, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
    };
    // Bytes below 0x80 and from 0xA0 up keep their own code point; only the 32 bytes in between go
    // through the table, indexed by byte - 0x80.
    return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(char16_t(byte));
}

// The few FIB values the reader needs: ccpText is the main text's length in characters, oneTable
// picks the table stream, and each fc/lcb pair is the offset and byte count of a block inside that
// table stream.
struct Fib
{
    qint64 ccpText = 0;
    bool oneTable = false;
    quint32 fcClx = 0;
    quint32 lcbClx = 0;
    quint32 fcBtePapx = 0;
    quint32 lcbBtePapx = 0;
};

// The FIB's parts have counted lengths (csw, cslw, cbRgFcLcb); each is followed, not assumed.
QString readFib(const QByteArray &document, Fib *fib)
{
    // The fixed part up to 0x22 must be present before its identifier, version and flags are read.
    if (!fits(document, 0, 0x22) || u16(document, 0) != WordIdent)
        return QStringLiteral("файл не является документом Word (.doc)");
    if (u16(document, 2) < FirstWord97Version)
        return QStringLiteral("документы Word 6.0/95 не поддерживаются: сохраните его в формате Word 97-2003 или .docx");
    const quint16 flags = u16(document, 0x0A);
    if (flags & EncryptedFlag)
        return QStringLiteral("документ зашифрован или защищён паролем");
    fib->oneTable = flags & OneTableFlag;
    // The 16-bit count at 0x20 is the number of 2-byte values that follow it, and the count of
    // 4-byte values comes right after them. Example: a count of 14 puts cslw at 0x22 + 28 = 0x3E.
    const qint64 cslwAt = 0x22 + 2 * qint64(u16(document, 0x20));
    if (!fits(document, cslwAt, 2))
        return damaged(QStringLiteral("заголовок документа оборван"));
    const qint64 longs = cslwAt + 2;
    const qint64 cslw = u16(document, cslwAt);
    // At least four longs are required because ccpText is the fourth (offset 12). The extra 2
    // bytes cover the pair count that follows the longs.
    if (cslw < 4 || !fits(document, longs, 4 * cslw + 2))
        return damaged(QStringLiteral("заголовок документа оборван"));
    // Read as signed 32 bits, so a stored length with the top bit set becomes negative and is
    // refused below.
    fib->ccpText = qint32(u32(document, longs + 12));
    const qint64 pairsAt = longs + 4 * cslw;
    const qint64 pairs = u16(document, pairsAt);
    // The pair at index ClxPair must exist, so the count must exceed that index; each pair is 8
    // bytes, offset then length.
    if (pairs <= ClxPair || !fits(document, pairsAt + 2, 8 * pairs))
        return damaged(QStringLiteral("заголовок документа оборван"));
    const qint64 pair = pairsAt + 2;
    fib->fcBtePapx = u32(document, pair + 8 * BtePapxPair);
    fib->lcbBtePapx = u32(document, pair + 8 * BtePapxPair + 4);
    fib->fcClx = u32(document, pair + 8 * ClxPair);
    fib->lcbClx = u32(document, pair + 8 * ClxPair + 4);
    if (fib->ccpText < 0)
        return damaged(QStringLiteral("длина текста отрицательна"));
    return {};
}

// One run of consecutive character positions [cpStart, cpEnd), stored contiguously from offset,
// either one byte per character (compressed) or as UTF-16.
struct Piece
{
    qint64 cpStart = 0;
    qint64 cpEnd = 0;
    qint64 offset = 0; // of the first character in the WordDocument stream
    bool compressed = false;

    qint64 width() const { return compressed ? 1 : 2; }
};

// The Clx: property groups (skipped), then the piece table that places each run of
// character positions in the WordDocument stream.
QString readPieces(const QByteArray &table, const Fib &fib, std::vector<Piece> *pieces)
{
    if (!fits(table, fib.fcClx, fib.lcbClx) || fib.lcbClx == 0)
        return damaged(QStringLiteral("таблица фрагментов текста не найдена"));
    const QByteArray clx = table.mid(fib.fcClx, fib.lcbClx);
    qint64 at = 0;
    // Each property group is a 0x01 byte, a signed 16-bit size and that many bytes. A negative
    // size would move at backwards, so it is refused.
    while (fits(clx, at, 3) && clx[at] == 0x01) {
        const qint16 size = qint16(u16(clx, at + 1));
        if (size < 0)
            return damaged(QStringLiteral("таблица фрагментов текста испорчена"));
        at += 3 + size;
    }
    if (!fits(clx, at, 5) || clx[at] != 0x02)
        return damaged(QStringLiteral("таблица фрагментов текста испорчена"));
    const qint64 size = u32(clx, at + 1);
    const qint64 plc = at + 5;
    // A PlcPcd of n pieces holds n + 1 four-byte positions and n eight-byte descriptors, 12n + 4
    // bytes in all, so at least one piece (16 bytes) and a size of that form are required.
    // Example: size 40 gives (40 - 4) / 12 = 3 pieces.
    if (size < 16 || (size - 4) % 12 != 0 || !fits(clx, plc, size))
        return damaged(QStringLiteral("таблица фрагментов текста испорчена"));
    const qint64 count = (size - 4) / 12;
    for (qint64 i = 0; i < count; ++i) {
        Piece piece;
        piece.cpStart = u32(clx, plc + 4 * i);
        piece.cpEnd = u32(clx, plc + 4 * (i + 1));
        // The descriptors follow the count + 1 positions, and the 32-bit fc sits 2 bytes into each
        // 8-byte descriptor.
        const quint32 fc = u32(clx, plc + 4 * (count + 1) + 8 * i + 2);
        piece.compressed = fc & CompressedBit;
        // With the compressed bit set, the rest of fc is a doubled byte offset, so the bit is
        // cleared and the value halved. Example: fc 0x40000800 gives offset 0x400.
        piece.offset = piece.compressed ? (fc & ~CompressedBit) / 2 : fc;
        // Pieces must be non-descending and contiguous, because assembleText and findRowMarks walk
        // them strictly in order.
        if (piece.cpEnd < piece.cpStart || (!pieces->empty() && piece.cpStart != pieces->back().cpEnd))
            return damaged(QStringLiteral("фрагменты текста идут не по порядку"));
        pieces->push_back(piece);
    }
    // front() is reached only with at least one piece, since the size check above demands one.
    if (pieces->front().cpStart != 0)
        return damaged(QStringLiteral("фрагменты текста идут не по порядку"));
    return {};
}

QString assembleText(const QByteArray &document, const std::vector<Piece> &pieces, qint64 length, QString *text)
{
    // Every character takes at least one byte, so a longer text cannot come from this stream; the
    // check also bounds the reserve below.
    if (length > document.size())
        return damaged(QStringLiteral("текст длиннее файла"));
    text->reserve(length);
    for (const Piece &piece : pieces) {
        if (piece.cpStart >= length)
            break;
        // The piece that crosses length is cut there, and later pieces are skipped. Example: a
        // piece [100, 250) with length 200 yields 100 characters.
        const qint64 count = std::min(piece.cpEnd, length) - piece.cpStart;
        if (!fits(document, piece.offset, count * piece.width()))
            return damaged(QStringLiteral("фрагмент текста за пределами файла"));
        const char *bytes = document.constData() + piece.offset;
        if (piece.compressed) {
            for (qint64 i = 0; i < count; ++i)
                text->append(compressedCharacter(quint8(bytes[i])));
        } else {
            text->append(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes), count));
        }
    }
    // Pieces that end before length leave the text short, and it is refused rather than padded.
    if (text->size() != length)
        return damaged(QStringLiteral("текст короче заявленного"));
    return {};
}

// Tells row marks from cell marks by their paragraph's properties: a row's end carries
// sprmPFTtp (sprmPFInnerTtp in a nested table). The properties sit in 512-byte pages
// (PapxFkp) found through the PlcBtePapx by the mark's place in the stream; large ones are
// moved to the Data stream (sprmPHugePapx).
class RowMarkReader
{
public:
    // Copies the PlcBtePapx: count + 1 stream offsets where pages begin, then count page numbers
    // with only their low 22 bits kept. A block of the wrong shape leaves both lists empty, so
    // every endsRow call gives nothing. Example: lcbBtePapx 28 gives (28 - 4) / 8 = 3 pages and 4
    // starts.
    RowMarkReader(const QByteArray &document, const QByteArray &table, CompoundFile &file, const Fib &fib)
        : m_document(document), m_file(file)
    {
        if (!fits(table, fib.fcBtePapx, fib.lcbBtePapx) || fib.lcbBtePapx < 12 || (fib.lcbBtePapx - 4) % 8 != 0)
            return;
        const qint64 count = (fib.lcbBtePapx - 4) / 8;
        for (qint64 i = 0; i <= count; ++i)
            m_pageStarts.push_back(u32(table, fib.fcBtePapx + 4 * i));
        for (qint64 i = 0; i < count; ++i)
            m_pages.push_back(u32(table, fib.fcBtePapx + 4 * (count + 1) + 4 * i) & 0x3FFFFF);
    }

    // Whether the paragraph whose mark lies at that offset of the stream ends a table row;
    // nothing when its properties cannot be read.
    std::optional<bool> endsRow(qint64 markOffset)
    {
        // upper_bound finds the first start beyond the offset, so the page before it covers the
        // offset. An offset before the first start, or at or after the last, lies in no page.
        // Example: starts {1024, 2048, 4096} and offset 3000 pick the second page.
        const auto next = std::upper_bound(m_pageStarts.begin(), m_pageStarts.end(), quint32(markOffset));
        if (next == m_pageStarts.begin() || next == m_pageStarts.end())
            return std::nullopt;
        // Page numbers count 512-byte units of the WordDocument stream.
        const qint64 page = qint64(m_pages[size_t(next - m_pageStarts.begin() - 1)]) * FkpSize;
        if (!fits(m_document, page, FkpSize))
            return std::nullopt;
        // The page's last byte holds its run count. The runs + 1 offsets and a 13-byte entry per
        // run must all fit before that byte.
        const qint64 runs = quint8(m_document[page + FkpSize - 1]);
        if (runs == 0 || 4 * (runs + 1) + 13 * runs > FkpSize - 1)
            return std::nullopt;
        qint64 run = -1;
        // The loop keeps the last run whose [start, next start) range holds the offset.
        for (qint64 i = 0; i < runs; ++i) {
            if (u32(m_document, page + 4 * i) <= markOffset && markOffset < u32(m_document, page + 4 * (i + 1)))
                run = i;
        }
        if (run < 0)
            return std::nullopt;
        // The first byte of a run's 13-byte entry counts 2-byte words into the page, so doubling
        // it gives the byte offset of the PapxInFkp.
        const qint64 papx = 2 * qint64(quint8(m_document[page + 4 * (runs + 1) + 13 * run]));
        if (papx == 0)
            return false; // the paragraph has the style's properties only
        return endsRowIn(page, papx);
    }

private:
    std::optional<bool> endsRowIn(qint64 page, qint64 papx)
    {
        // A nonzero first byte cb means 2 * cb - 1 bytes follow it. A zero cb gives -1 here, and
        // then the next byte, doubled, is the size, with the properties starting one byte later.
        // Example: cb 3 gives 5 bytes at page + papx + 1.
        qint64 start = page + papx + 1;
        qint64 size = 2 * qint64(quint8(m_document[page + papx])) - 1;
        if (size < 0) {
            size = 2 * qint64(quint8(m_document[page + papx + 1]));
            ++start;
        }
        // The properties begin with the style number (2 bytes).
        if (size < 2 || start + size > page + FkpSize - 1)
            return std::nullopt;
        return scan(m_document, start + 2, size - 2, true);
    }

    // Walks a sprm list and answers true at the first row-end sprm with a nonzero operand. When an
    // operand cannot be sized or would run past the list, the result is nothing, because the sprms
    // after it cannot be located. followHuge allows one jump into the Data stream but no second
    // one from there.
    std::optional<bool> scan(const QByteArray &bytes, qint64 start, qint64 size, bool followHuge)
    {
        for (qint64 at = start; at + 2 <= start + size;) {
            const quint16 sprm = u16(bytes, at);
            const qint64 operand = operandSize(sprm, bytes, at + 2, start + size - at - 2);
            if (operand < 0)
                return std::nullopt;
            if ((sprm == SprmTableRowEnd || sprm == SprmInnerTableRowEnd) && bytes[at + 2] != 0)
                return true;
            if ((sprm == SprmHugePapx || sprm == SprmHugePapxOld) && followHuge) {
                // The huge sprm's 4-byte operand is an offset into the Data stream. A failed or
                // positive answer from there is final; a false one lets this scan go on.
                if (const std::optional<bool> huge = scanHuge(u32(bytes, at + 2)); !huge || *huge)
                    return huge;
            }
            at += 2 + operand;
        }
        return false;
    }

    std::optional<bool> scanHuge(quint32 offset)
    {
        // The Data stream is read once, at the first huge reference. If it cannot be read, m_data
        // stays empty and that huge reference and every later one gives nothing.
        if (!m_dataLoaded) {
            m_dataLoaded = true;
            const ContainerPart data = m_file.read(QStringLiteral("Data"));
            if (data.ok())
                m_data = data.data;
        }
        // At the offset, the Data stream holds a 2-byte length and then that many bytes of sprms.
        if (!fits(m_data, offset, 2) || !fits(m_data, offset + 2, u16(m_data, offset)))
            return std::nullopt;
        return scan(m_data, offset + 2, u16(m_data, offset), false);
    }

    // The operand's size follows from the sprm's spra bits; a few sprms count their own.
    static qint64 operandSize(quint16 sprm, const QByteArray &bytes, qint64 at, qint64 available)
    {
        qint64 size = 0;
        // The top three bits give the operand size, and the remaining value, 6, means a counted
        // size. Example: 0x2417 >> 13 is 1, so the operand is 1 byte.
        switch (sprm >> 13) {
        case 0:
        case 1:
            size = 1;
            break;
        case 2:
        case 4:
        case 5:
            size = 2;
            break;
        case 3:
            size = 4;
            break;
        case 7:
            size = 3;
            break;
        default:
            size = variableSize(sprm, bytes, at, available);
            break;
        }
        return size >= 0 && size <= available ? size : -1;
    }

    static qint64 variableSize(quint16 sprm, const QByteArray &bytes, qint64 at, qint64 available)
    {
        if (available < 1)
            return -1;
        // This sprm is counted by its 2-byte value, and the size taken is that value plus one.
        if (sprm == SprmTableDefinition)
            return available >= 2 ? qint64(u16(bytes, at)) + 1 : -1;
        // Other counted sprms start with a 1-byte length, so the operand is that byte plus the
        // bytes it counts.
        const qint64 length = quint8(bytes[at]);
        if (sprm == SprmChangeTabs && length == 255) {
            // Deleted tabs (4 bytes each) and added tabs (3 bytes each), each list counted.
            if (available < 2)
                return -1;
            const qint64 deleted = quint8(bytes[at + 1]);
            const qint64 addedAt = 2 + 4 * deleted;
            if (available < addedAt + 1)
                return -1;
            // Example: 2 deleted tabs put the added count at 2 + 8 = 10, and 1 added tab gives 10
            // + 1 + 3 = 14 bytes.
            return addedAt + 1 + 3 * qint64(quint8(bytes[at + addedAt]));
        }
        return 1 + length;
    }

    // A reference to the caller's stream, so the reader must not outlive that data.
    const QByteArray &m_document;
    CompoundFile &m_file;
    std::vector<quint32> m_pageStarts;
    std::vector<quint32> m_pages;
    bool m_dataLoaded = false;
    QByteArray m_data;
};

// Row marks are '\x07' in the outer table and '\r' in nested ones. When a paragraph's
// properties cannot be read, a '\x07' right after another '\x07' is taken for a row mark:
// an empty last cell makes that guess wrong, which is why the properties come first.
QList<qint64> findRowMarks(const QString &text, const std::vector<Piece> &pieces, RowMarkReader &reader)
{
    // The piece iterator only moves forward as cp grows. Because the pieces start at 0, are
    // contiguous, and the text has exactly length characters, every cp here lies in some piece.
    QList<qint64> rowMarks;
    auto piece = pieces.begin();
    for (qint64 cp = 0; cp < text.size(); ++cp) {
        const QChar c = text[cp];
        if (c != QChar(WordMarks::CellMark) && c != QChar(WordMarks::ParagraphMark))
            continue;
        while (piece->cpEnd <= cp)
            ++piece;
        // The mark's byte offset in the stream is the piece's offset plus its index within the
        // piece times the character width. Example: index 4 of a UTF-16 piece at 0x800 is 0x808.
        const std::optional<bool> endsRow = reader.endsRow(piece->offset + (cp - piece->cpStart) * piece->width());
        const bool guess = c == QChar(WordMarks::CellMark) && cp > 0 && text[cp - 1] == QChar(WordMarks::CellMark);
        // Readable properties decide. Only when they are unreadable does the guess count, and the
        // guess never holds for a paragraph mark.
        if (endsRow.value_or(guess))
            rowMarks.append(cp);
    }
    return rowMarks;
}

}

// The steps run in this order because the FIB names the table stream, the pieces must exist before
// the text, and the row marks need both the text and the pieces.
WordTextResult DocTextReader::read(CompoundFile &file)
{
    const ContainerPart document = file.read(QStringLiteral("WordDocument"));
    // A missing WordDocument next to an EncryptedPackage stream is reported as encryption rather
    // than as a non-Word file.
    if (document.missing && file.contains(QStringLiteral("EncryptedPackage")))
        return WordTextReader::failure(QStringLiteral("документ зашифрован или защищён паролем"));
    if (document.missing)
        return WordTextReader::failure(QStringLiteral("файл не является документом Word (нет потока WordDocument)"));
    if (!document.ok())
        return WordTextReader::failure(document.message);
    Fib fib;
    QString error = readFib(document.data, &fib);
    if (!error.isEmpty())
        return WordTextReader::failure(error);
    const QString tableName = fib.oneTable ? QStringLiteral("1Table") : QStringLiteral("0Table");
    const ContainerPart table = file.read(tableName);
    if (!table.ok())
        return WordTextReader::failure(table.message);
    std::vector<Piece> pieces;
    error = readPieces(table.data, fib, &pieces);
    QString text;
    if (error.isEmpty())
        error = assembleText(document.data, pieces, fib.ccpText, &text);
    if (!error.isEmpty())
        return WordTextReader::failure(error);
    // The reader keeps references to document.data and file, both of which live until this
    // function returns.
    RowMarkReader reader(document.data, table.data, file, fib);
    return {true, TextPositions(text, findRowMarks(text, pieces, reader)), {}};
}
