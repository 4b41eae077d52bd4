#include "areaaverager.h"

#include <algorithm>

AreaAverager::AreaAverager(QSize page, int pageBytesPerPixel, QImage &picture, int first, int last)
    : m_picture(picture), m_inBytes(pageBytesPerPixel), m_down(tapsOf(page.height(), picture.height())),
      m_across(tapsOf(page.width(), picture.width())), m_last(last), m_row(first)
{
    if (first < last) {
        m_firstPageRow = m_down.spans[size_t(first)].first;
        m_endPageRow = m_down.spans[size_t(last - 1)].first + m_down.spans[size_t(last - 1)].count;
    }
    m_pageRow = m_firstPageRow;
    for (std::vector<quint16> &sums : m_sums)
        sums.resize(size_t(page.width()) * size_t(pageBytesPerPixel));
}

AreaAverager::Taps AreaAverager::tapsOf(int page, int picture)
{
    Taps taps;
    taps.spans.reserve(size_t(picture));
    for (int t = 0; t < picture; ++t) {
        // In 1/picture of a page line: picture line t is [start, end), page line j is [j * picture, (j + 1) * picture).
        const qint64 start = qint64(t) * page;
        const qint64 end = start + page;
        const auto share = [&](qint64 at) { return int(((at - start) * 256 + page / 2) / page); };
        const int first = int(start / picture);
        const int last = int((end - 1) / picture);
        taps.spans.push_back({first, last - first + 1, int(taps.weights.size())});
        for (int j = first; j <= last; ++j)
            taps.weights.push_back(quint16(share(std::min(end, qint64(j + 1) * picture)) - share(std::max(start, qint64(j) * picture))));
    }
    return taps;
}

// Rows are summed straight down, weighted, which vectorises: a sum is at most 255 * 256.
// A page row falls into at most two picture rows, as the picture is no larger than the page.
void AreaAverager::addRow(const uchar *row)
{
    const size_t bytes = m_sums[0].size();
    for (int target = m_row; target < std::min(m_row + 2, m_last); ++target) {
        const Span rows = m_down.spans[size_t(target)];
        if (m_pageRow < rows.first || m_pageRow >= rows.first + rows.count)
            continue;
        const quint16 weight = m_down.weights[size_t(rows.weights + m_pageRow - rows.first)];
        quint16 *sums = m_sums[target & 1].data();
        if (m_pageRow == rows.first) {
            for (size_t i = 0; i < bytes; ++i)
                sums[i] = quint16(row[i] * weight);
        } else {
            for (size_t i = 0; i < bytes; ++i)
                sums[i] = quint16(sums[i] + row[i] * weight);
        }
    }
    ++m_pageRow;
    while (m_row < m_last && m_pageRow == m_down.spans[size_t(m_row)].first + m_down.spans[size_t(m_row)].count)
        finishRow(m_row++);
}

void AreaAverager::finishRow(int row)
{
    const quint16 *sums = m_sums[row & 1].data();
    // The picture owns its memory already (see the class): asking for a row to write would
    // check for sharing from both halves at once.
    uchar *out = const_cast<uchar *>(m_picture.constScanLine(row));
    switch (m_inBytes) {
    case 1:
        sumAcross<1, 1>(sums, out);
        break;
    case 4:
        sumAcross<4, 3>(sums, out);
        break;
    default:
        sumAcross<3, 3>(sums, out);
        break;
    }
}

// The sums across, once per picture pixel.
template <int InBytes, int Channels>
void AreaAverager::sumAcross(const quint16 *sums, uchar *out) const
{
    for (const Span &columns : m_across.spans) {
        const quint16 *block = sums + size_t(columns.first) * InBytes;
        const quint16 *weights = m_across.weights.data() + columns.weights;
        quint32 total[Channels] = {};
        for (int k = 0; k < columns.count; ++k)
            for (int c = 0; c < Channels; ++c)
                total[c] += quint32(block[k * InBytes + c]) * weights[k];
        for (int c = 0; c < Channels; ++c)
            out[c] = uchar((total[c] + 0x8000) >> 16);
        out += Channels;
    }
}
