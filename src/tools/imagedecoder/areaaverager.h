#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Makes the rows [first, last) of a smaller picture from a page's rows, given one at a time
// from the top: each pixel the average of the area of the page it covers. A page row
// holds 8-bit grey (one byte a pixel), 24-bit colour (three) or 32-bit colour (four, the
// fourth unused); the picture is grey or 24-bit colour in the same channel order, and at
// most as large as the page. Averagers of different rows of one picture may run at once,
// once the picture has memory of its own (QImage::bits() called before they start).
class AreaAverager
{
public:
    AreaAverager(QSize page, int pageBytesPerPixel, QImage &picture, int first, int last);

    // The page rows the picture's rows are made of: [firstPageRow(), endPageRow()).
    int firstPageRow() const { return m_firstPageRow; }
    int endPageRow() const { return m_endPageRow; }

    // The next page row, in order from firstPageRow().
    void addRow(const uchar *row);

private:
    // Which page lines (rows or columns) make one picture line, and how much each makes, in
    // 256ths that add up to 256.
    struct Span
    {
        int first = 0;
        int count = 0;
        int weights = 0; // where its weights start
    };
    struct Taps
    {
        std::vector<Span> spans;
        std::vector<quint16> weights;
    };
    static Taps tapsOf(int page, int picture);
    void finishRow(int row);
    template <int InBytes, int Channels>
    void sumAcross(const quint16 *sums, uchar *out) const;

    QImage &m_picture;
    int m_inBytes;
    Taps m_down;
    Taps m_across;
    int m_last;
    int m_row;     // the picture row being made
    int m_pageRow; // the page row expected next
    int m_firstPageRow = 0;
    int m_endPageRow = 0;
    std::vector<quint16> m_sums[2]; // the weighted column sums of two picture rows, by the row's parity
};
