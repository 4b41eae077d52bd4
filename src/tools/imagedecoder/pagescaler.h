#pragma once

#include <QImage>
#include <QSize>

// Makes a decoded page as large as the viewer shows it, in 8-bit grey or 24-bit colour:
// fitted into a box (never enlarged), or whole up to a number of pixels. Each pixel shown
// is the average of the area of the page it covers, made in one pass over the page's rows.
class PageScaler
{
public:
    // The size the page is shown at: fitted into the box, or, for an empty box, the
    // whole page as long as it has no more than maxPixels.
    static QSize shownSize(QSize page, QSize box, qint64 maxPixels);

    // The page at that size, top row first. bottomUp: the page's rows lie bottom row first.
    // A null image when memory runs out.
    static QImage scaled(const QImage &page, QSize box, qint64 maxPixels, bool bottomUp = false);
};
