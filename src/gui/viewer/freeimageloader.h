#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

// The one place that speaks to FreeImage: it tells whether FreeImage reads a file,
// opens single and multi-page images read-only, decodes one page at a time, rotates
// it, and hands it to Qt as a QImage (standard type, transparency composited over a
// background). Nothing else includes FreeImage's header.
class FreeImageLoader
{
public:
    FreeImageLoader();
    ~FreeImageLoader();
    FreeImageLoader(const FreeImageLoader &) = delete;
    FreeImageLoader &operator=(const FreeImageLoader &) = delete;

    // Opens the file, its format known from its content or, failing that, its name:
    // a TIFF, GIF or ICO as a multi-page image whose pages are decoded
    // one at a time, anything else as a single image. false, with message(), when the
    // file cannot be read. The previous file is closed first.
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    int pageCount() const;

    // Decodes the page (0-based) and makes it the current one; false, with message(),
    // when the page cannot be read. Only that page is decoded.
    bool showPage(int page);
    int currentPage() const { return m_page; }

    // Rotates the current page by a multiple of 90 degrees (positive: counter-clockwise).
    void rotate(int degrees);

    // The current page, converted for the screen; transparent parts show the background.
    QImage image() const { return m_image; }
    void setBackground(const QColor &background) { m_background = background; }

    QString message() const { return m_message; }
    // The last open failed because FreeImage does not know the file as an image.
    bool unknownFormat() const { return m_unknownFormat; }

private:
    struct Handles;

    bool fail(const QString &text);
    void convertCurrent();

    std::unique_ptr<Handles> m_handles;
    QImage m_image;
    QColor m_background = Qt::lightGray;
    QString m_message;
    bool m_unknownFormat = false;
    int m_page = -1;
};
