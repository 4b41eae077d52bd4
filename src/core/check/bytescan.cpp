/*
 * Finds start tags, counts line breaks and measures UTF-16 length in UTF-8 description bytes, each
 * in one forward pass. Where SSE2 is available, each scan first walks 16-byte blocks, testing all
 * bytes of a block at once and checking candidates exactly. A byte loop then continues from where
 * the vector loop stopped. Per-byte vector counters are folded into integers at least every 255
 * blocks. findStartTag does the work of lines and utf16Length in the same pass as its tag search.
 */
#include "check/bytescan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool endsTagName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isStartTagAt(QByteArrayView text, qsizetype at, QByteArrayView name)
{
    // after is the byte just past "<" + name. Requiring after < size means a name that ends
    // exactly at the end of the text is no start tag, since nothing can follow it.
    const qsizetype after = at + 1 + name.size();
    return after < text.size() && std::memcmp(text.data() + at + 1, name.data(), size_t(name.size())) == 0
        && endsTagName(text[after]);
}

#if defined(__SSE2__)
// Byte counters in a vector overflow after 255 additions.
constexpr int kBlocksPerFlush = 255;

qsizetype horizontalSum(__m128i byteCounts)
{
    // _mm_sad_epu8 against zero adds the eight bytes of each half into a 64-bit lane, and the two
    // lanes are then added. Example: sixteen lanes each holding 3 give 24 + 24 = 48.
    const __m128i sums = _mm_sad_epu8(byteCounts, _mm_setzero_si128());
    return qsizetype(_mm_cvtsi128_si64(sums)) + qsizetype(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}
#endif

}

namespace ByteScan {

qsizetype utf16Length(QByteArrayView bytes);

qsizetype nthStartTag(QByteArrayView text, QByteArrayView name, qsizetype n)
{
    if (name.isEmpty())
        return -1;
    const char *data = text.data();
    const qsizetype size = text.size();
    qsizetype seen = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Candidates are '<' followed by the name's first letter; each is then compared whole.
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i firstLetter = _mm_set1_epi8(name[0]);
    // The second load reads data[i+1 .. i+16], so a block is taken only while i + 17 <= size. The
    // byte loop below continues from the same i with the same seen count.
    for (; i + 17 <= size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(here, lessThan), _mm_cmpeq_epi8(next, firstLetter))));
        while (mask) {
            // The lowest set bit is taken first, so candidates are visited in text order and seen
            // counts occurrences from the start.
            const qsizetype at = i + __builtin_ctz(mask);
            if (isStartTagAt(text, at, name)) {
                if (seen == n)
                    return at;
                ++seen;
            }
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '<' && isStartTagAt(text, i, name)) {
            if (seen == n)
                return i;
            ++seen;
        }
    }
    return -1;
}

TagOccurrences findStartTag(QByteArrayView text, QByteArrayView tag)
{
    TagOccurrences found;
    const char *data = text.data();
    const qsizetype size = text.size();
    const qsizetype length = tag.size();
    // Without a leading '<' and at least one more character there is nothing to match, and tag[1]
    // below would not exist.
    if (length < 2 || tag[0] != '<')
        return found;
    // The same pass keeps the line breaks and the UTF-16 length of what it has
    // read, so that the tag's line and column cost no second pass.
    Lines linesBefore;
    auto readBreaks = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            const char c = data[at];
            // LF always counts, but CR counts only when no LF follows, so CR LF is one break.
            // Example: "a\r\nb" gives one break and lastLineStart 3.
            if (c == '\n' || (c == '\r' && (at + 1 >= size || data[at + 1] != '\n'))) {
                ++linesBefore.breaks;
                linesBefore.lastLineStart = at + 1;
            }
        }
    };
    auto visitLessThan = [&](qsizetype at, qsizetype unitsBefore, qsizetype scannedTo) {
        const char next = at + 1 < size ? data[at + 1] : '\0';
        // markup is set by any "<!", and by "<?" anywhere but offset 0.
        if (next == '!' || (next == '?' && at > 0))
            found.markup = true;
        // The whole tag text must be followed by '>' or '/'. A longer tag name or a tag with
        // further attributes therefore does not match.
        if (at + length < size && std::memcmp(data + at, tag.data(), size_t(length)) == 0
            && (data[at + length] == '>' || data[at + length] == '/')) {
            // After the first match only repeated matters, so later matches need no line or UTF-16
            // data.
            if (found.first >= 0) {
                found.repeated = true;
                return;
            }
            found.first = at;
            found.utf16BeforeFirst = unitsBefore;
            // Breaks from scannedTo up to the tag are read into linesBefore only long enough to
            // record them. linesBefore is then restored, so the block-wide readBreaks that follows
            // does not count them twice.
            Lines saved = linesBefore;
            readBreaks(scannedTo, at);
            found.breaksBeforeFirst = linesBefore.breaks;
            found.lineStartOfFirst = linesBefore.lastLineStart;
            linesBefore = saved;
        }
    };
    qsizetype units = 0; // UTF-16 length of data[0, i)
    qsizetype i = 0;
#if defined(__SSE2__)
    // Candidates: a '<' that opens markup, or that is followed by the tag's
    // first letter and has its last character where this tag has it.
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i firstLetter = _mm_set1_epi8(tag[1]);
    const __m128i last = _mm_set1_epi8(tag[length - 1]);
    const __m128i bang = _mm_set1_epi8('!');
    const __m128i question = _mm_set1_epi8('?');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i belowLead = _mm_set1_epi8(char(0xC0));
    const __m128i aboveThreeByteLead = _mm_set1_epi8(char(0xEF));
    const __m128i zero = _mm_setzero_si128();
    // Each block also loads data from i+length-1, which holds the tag's last character for each
    // candidate position, so blocks run only while i + length + 16 <= size.
    while (i + length + 16 <= size) {
        __m128i continuationCounts = zero;
        __m128i fourByteCounts = zero;
        const qsizetype flushStart = i;
        for (int block = 0; block < kBlocksPerFlush && i + length + 16 <= size; ++block, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
            const __m128i end = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + length - 1));
            const __m128i opensMarkup = _mm_or_si128(_mm_cmpeq_epi8(next, bang), _mm_cmpeq_epi8(next, question));
            const __m128i sameShape = _mm_and_si128(_mm_cmpeq_epi8(next, firstLetter), _mm_cmpeq_epi8(end, last));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(here, lessThan), _mm_or_si128(sameShape, opensMarkup))));
            while (mask) {
                const qsizetype at = i + __builtin_ctz(mask);
                if (found.first < 0) {
                    // Units before at are made of three parts. The first is units up to
                    // flushStart. The second is the bytes of the blocks finished since then,
                    // corrected by their continuation and four-byte counts; the current block is
                    // not yet in these counters. The third is the current block's bytes before at,
                    // measured directly.
                    const qsizetype unitsBefore = units + (i - flushStart) - horizontalSum(continuationCounts)
                        + horizontalSum(fourByteCounts) + utf16Length(text.sliced(i, at - i));
                    visitLessThan(at, unitsBefore, i);
                } else {
                    visitLessThan(at, 0, i);
                }
                mask &= mask - 1;
            }
            // Breaks are needed only until a match is found, and blocks without CR or LF are
            // skipped whole.
            if (found.first < 0
                && _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(here, lineFeed), _mm_cmpeq_epi8(here, carriageReturn))))
                readBreaks(i, i + 16);
            // A comparison mask is -1 in each true lane, so subtracting it adds one to that lane.
            continuationCounts = _mm_sub_epi8(continuationCounts, _mm_cmplt_epi8(here, belowLead));
            fourByteCounts = _mm_sub_epi8(
                fourByteCounts, _mm_and_si128(_mm_cmpgt_epi8(here, aboveThreeByteLead), _mm_cmplt_epi8(here, zero)));
        }
        units += (i - flushStart) - horizontalSum(continuationCounts) + horizontalSum(fourByteCounts);
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '<')
            visitLessThan(i, units, i);
        if (found.first < 0)
            readBreaks(i, i + 1);
        const auto b = static_cast<unsigned char>(data[i]);
        units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return found;
}

Lines lines(QByteArrayView bytes)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    Lines result;
    qsizetype returns = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // Offset of the last vector block that holds a CR or LF, or -1 when there is none. Only that
    // block is rescanned for lastLineStart.
    qsizetype lastBlockWithBreak = -1;
    while (i + 16 <= size) {
        __m128i lineFeeds = _mm_setzero_si128();
        __m128i returnCounts = _mm_setzero_si128();
        for (int block = 0; block < kBlocksPerFlush && i + 16 <= size; ++block, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            const __m128i isLineFeed = _mm_cmpeq_epi8(v, lineFeed);
            const __m128i isReturn = _mm_cmpeq_epi8(v, carriageReturn);
            lineFeeds = _mm_sub_epi8(lineFeeds, isLineFeed);
            returnCounts = _mm_sub_epi8(returnCounts, isReturn);
            if (_mm_movemask_epi8(_mm_or_si128(isLineFeed, isReturn)))
                lastBlockWithBreak = i;
        }
        result.breaks += horizontalSum(lineFeeds);
        returns += horizontalSum(returnCounts);
    }
    // The last break in that block wins. The byte loop below overrides it with any break found in
    // the tail.
    for (qsizetype at = lastBlockWithBreak; at >= 0 && at < lastBlockWithBreak + 16; ++at) {
        if (data[at] == '\n' || data[at] == '\r')
            result.lastLineStart = at + 1;
    }
#endif
    for (; i < size; ++i) {
        result.breaks += data[i] == '\n';
        returns += data[i] == '\r';
        if (data[i] == '\n' || data[i] == '\r')
            result.lastLineStart = i + 1;
    }
    // breaks so far holds LFs only, so only CRs without a following LF are added, keeping CR LF at
    // one break. Example: "a\r\nb\rc" has one LF and one lone CR, giving two breaks.
    if (returns > 0) {
        // Rare: a CR is a break of its own only where no LF follows it.
        for (qsizetype at = 0; at < size; ++at)
            result.breaks += data[at] == '\r' && (at + 1 >= size || data[at + 1] != '\n');
    }
    return result;
}

qsizetype nextBreak(QByteArrayView text, qsizetype from)
{
    const char *data = text.data();
    const qsizetype size = text.size();
    // A negative from starts at 0, and a from at or past the size returns size.
    qsizetype i = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lineFeed), _mm_cmpeq_epi8(v, carriageReturn)));
        if (mask)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\n' || data[i] == '\r')
            return i;
    }
    return size;
}

qsizetype utf16Length(QByteArrayView bytes)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype continuation = 0;
    qsizetype fourByteLeads = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // As signed bytes, continuation bytes (0x80-0xBF) lie below -64 and
    // four-byte leads (0xF0-0xFF) between -16 and -1.
    const __m128i belowLead = _mm_set1_epi8(char(0xC0));
    const __m128i aboveThreeByteLead = _mm_set1_epi8(char(0xEF));
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        __m128i continuationCounts = _mm_setzero_si128();
        __m128i fourByteCounts = _mm_setzero_si128();
        for (int block = 0; block < kBlocksPerFlush && i + 16 <= size; ++block, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            continuationCounts = _mm_sub_epi8(continuationCounts, _mm_cmplt_epi8(v, belowLead));
            fourByteCounts = _mm_sub_epi8(
                fourByteCounts, _mm_and_si128(_mm_cmpgt_epi8(v, aboveThreeByteLead), _mm_cmplt_epi8(v, zero)));
        }
        continuation += horizontalSum(continuationCounts);
        fourByteLeads += horizontalSum(fourByteCounts);
    }
#endif
    for (; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        continuation += (b & 0xC0) == 0x80;
        fourByteLeads += b >= 0xF0;
    }
    // Example: "a", U+00E9 and U+1F600 take 7 bytes, with 4 continuation bytes and one four-byte
    // lead, giving 7 - 4 + 1 = 4 units.
    return size - continuation + fourByteLeads;
}

}
