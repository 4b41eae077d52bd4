#pragma once

// Small images made byte by byte, for the viewer's tests: no image tool is needed.
#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace TestImages {

inline void put16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

inline void put32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

inline void entry(QByteArray &bytes, quint16 tag, quint16 type, quint32 value)
{
    put16(bytes, tag);
    put16(bytes, type);
    put32(bytes, 1);
    if (type == 3) { // SHORT, left-justified in the value field
        put16(bytes, quint16(value));
        put16(bytes, 0);
    } else {
        put32(bytes, value);
    }
}

// An uncompressed greyscale TIFF whose page i is (10 + i) x 4 pixels of grey 40 * (i + 1),
// but for its bottom-right pixel, which is white: the page's way up can be seen.
inline QByteArray multiPageTiff(int pages)
{
    QByteArray bytes("II*\0", 4);
    put32(bytes, 8);
    for (int page = 0; page < pages; ++page) {
        const quint32 width = 10 + quint32(page);
        const quint32 height = 4;
        const quint32 ifdSize = 2 + 9 * 12 + 4;
        const quint32 pixels = quint32(bytes.size()) + ifdSize;
        const bool last = page == pages - 1;
        put16(bytes, 9);
        entry(bytes, 256, 4, width);
        entry(bytes, 257, 4, height);
        entry(bytes, 258, 3, 8);
        entry(bytes, 259, 3, 1);
        entry(bytes, 262, 3, 1);
        entry(bytes, 273, 4, pixels);
        entry(bytes, 277, 3, 1);
        entry(bytes, 278, 4, height);
        entry(bytes, 279, 4, width * height);
        put32(bytes, last ? 0 : pixels + width * height);
        bytes.append(QByteArray(int(width * height) - 1, char(40 * (page + 1))));
        bytes.append('\xff');
    }
    return bytes;
}

// A one-page uncompressed TIFF whose header says width x height pixels of `samples`
// samples of `bits` bits (grey for one sample, RGB for three), over the given pixels
// (little-endian samples), whatever their number.
inline QByteArray singleTiff(quint32 width, quint32 height, quint16 bits, quint16 samples, const QByteArray &pixels)
{
    QByteArray bytes("II*\0", 4);
    put32(bytes, 8);
    const quint16 entries = 10;
    const quint32 bitsAt = 8 + 2 + entries * 12 + 4;
    const quint32 pixelsAt = bitsAt + 2 * samples;
    put16(bytes, entries);
    entry(bytes, 256, 4, width);
    entry(bytes, 257, 4, height);
    if (samples == 1) {
        entry(bytes, 258, 3, bits);
    } else { // the sizes of the samples lie after the directory
        put16(bytes, 258);
        put16(bytes, 3);
        put32(bytes, samples);
        put32(bytes, bitsAt);
    }
    entry(bytes, 259, 3, 1);
    entry(bytes, 262, 3, samples == 1 ? 1 : 2);
    entry(bytes, 273, 4, pixelsAt);
    entry(bytes, 277, 3, samples);
    entry(bytes, 278, 4, height);
    entry(bytes, 279, 4, quint32(pixels.size()));
    entry(bytes, 284, 3, 1);
    put32(bytes, 0);
    for (quint16 i = 0; i < samples; ++i)
        put16(bytes, bits);
    return bytes + pixels;
}

// A TIFF of 16 bits a sample: every pixel the given 16-bit values (one for grey, three for RGB).
inline QByteArray sixteenBitTiff(quint32 width, quint32 height, std::initializer_list<quint16> values)
{
    QByteArray pixels;
    for (quint32 i = 0; i < width * height; ++i)
        for (quint16 value : values)
            put16(pixels, value);
    return singleTiff(width, height, 16, quint16(values.size()), pixels);
}

// A 1 x 1 GIF whose one pixel is transparent.
inline const QByteArray TransparentGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

}
