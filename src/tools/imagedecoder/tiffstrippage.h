#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The common TIFF scans (8-bit grey, bilevel and 8-bit RGB in strips, in any compression
// libtiff decodes) read row by row straight into the size they are shown at, on both cores:
// the whole page is never held in memory. Any other TIFF, and any that fails on the way,
// is left to FreeImageLoader, which says what is wrong with it.
class TiffStripPage
{
public:
    struct Result
    {
        bool shown = false; // false: not a kind read here, or it failed; nothing else is set
        QImage image;       // grey or RGB888, top row first
        QSize pageSize;
        int page = 0;       // the page shown: a page beyond the file shows its last one
        int pageCount = 0;
    };

    // The page fitted into the box, or whole up to maxPixels (see PageScaler::shownSize).
    static Result shown(const QString &path, int page, QSize box, qint64 maxPixels);
};
