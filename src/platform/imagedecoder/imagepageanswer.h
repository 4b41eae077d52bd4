#pragma once

#include "viewer/imagepagesource.h"

#include <QByteArray>

// What geolrep-imagedecoder answers to the viewer's request for one page, on its standard
// output: a header of HeaderSize bytes (a magic, then little-endian 32-bit numbers), then
// either the page's rows, exactly as a QImage of 8-bit grey or 24-bit colour holds them,
// or the UTF-8 reason why there is no page. The decoder writes it; the editor reads it and
// trusts nothing in it: anything not well formed is a message.
class ImagePageAnswer
{
public:
    static constexpr int HeaderSize = 64;
    // The most pixels an answer carries: the viewer asks for a whole page up to this.
    static constexpr qint64 MaxPixels = 40'000'000;
    static constexpr int MaxReasonBytes = 4096;
    static constexpr int MaxPages = 99999;

    // The header before the image's bytes (image.constBits(), image.sizeInBytes()).
    static QByteArray pageHeader(const QImage &image, QSize pageSize, int page, int pageCount);
    // The whole answer for a page that cannot be shown.
    static QByteArray refusal(const QString &reason);
    // The formats an answer carries.
    static bool carries(QImage::Format format);

    // The length of the whole answer whose start this is, as its header gives it; -1 while
    // the header is not all there or gives no sensible length.
    static qint64 announcedBytes(const QByteArray &start);

    // Reads a whole answer. The image shares the answer's memory.
    static ImagePageSource::Page read(const QByteArray &answer);
};
