#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

// The one place that speaks to FreeImage, inside geolrep-imagedecoder only: FreeImage
// knows the kinds of scans alone (TIFF, JPEG, PNG, BMP, GIF, ICO), a file is opened only
// when its content is of the kind its name promises, a page's size is read from its
// header before it is decoded, and a decoded page is handed to Qt as a QImage of 8 bits
// a channel (transparency composited over a background). Nothing else includes
// FreeImage's header.
class FreeImageLoader
{
public:
    FreeImageLoader();
    ~FreeImageLoader();
    FreeImageLoader(const FreeImageLoader &) = delete;
    FreeImageLoader &operator=(const FreeImageLoader &) = delete;

    // Opens the file when its content is of the kind its name says: a TIFF, GIF or ICO as
    // a multi-page image whose pages are decoded one at a time, anything else as a single
    // image. false, with message(), when the file cannot be read or its kind is wrong.
    // The previous file is closed first.
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    int pageCount() const;

    // Decodes the page (0-based) and makes it the current one; false, with message(),
    // when the page cannot be read or its header claims more than MaxPixels. Only that
    // page is decoded.
    bool showPage(int page);
    int currentPage() const { return m_page; }

    static constexpr qint64 MaxPixels = 300'000'000;
    // What one decoded page may take: the decoder's address space is 1.5 GB.
    static constexpr qint64 MaxDecodedBytes = qint64(1) << 30;

    // The current page, converted for the screen; transparent parts show the background.
    QImage image() const { return m_image; }
    void setBackground(const QColor &background) { m_background = background; }
    // Images with their first row at the bottom, as FreeImage decodes them: no page is
    // turned in memory for a caller that reads its rows anyway. Set before open.
    void setBottomUp(bool bottomUp) { m_bottomUp = bottomUp; }

    QString message() const { return m_message; }
    // The last open failed because the file's name is of no picture kind.
    bool unknownFormat() const { return m_unknownFormat; }

private:
    struct Handles;

    bool fail(const QString &text);
    bool headerFits(int page);

    std::unique_ptr<Handles> m_handles;
    QImage m_image;
    QColor m_background = Qt::lightGray;
    bool m_bottomUp = false;
    QString m_message;
    bool m_unknownFormat = false;
    int m_page = -1;
};
