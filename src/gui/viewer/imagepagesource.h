#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Where the viewer gets the pages of a picture from: they are decoded outside the
// editor, and the answer comes later, through the event loop, so that the window never
// waits for a decoder.
class ImagePageSource
{
public:
    virtual ~ImagePageSource() = default;

    struct Request
    {
        QString file;
        int page = 0;        // 0-based; beyond the file: its last page
        QSize box;           // the page is fitted into it, never enlarged; empty: the whole page
        QColor background = Qt::white; // behind transparent parts
    };

    struct Page
    {
        QImage image;      // the page as asked for; null when message says why not
        QSize pageSize;    // the page's own size in pixels
        int page = 0;      // the page shown
        int pageCount = 0;
        QString message;   // why the page cannot be shown, in a sentence
    };

    using Answer = std::function<void(const Page &)>;

    // Starts decoding the page; answer is called once, on this thread, unless the request
    // is dropped first. A new request drops the one under way.
    virtual void request(const Request &request, Answer answer) = 0;
    // Drops the request under way unanswered and frees what it holds.
    virtual void cancel() = 0;
};
