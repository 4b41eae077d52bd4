#pragma once

#include <QString>

// The number of pages of a file (a PDF, or a picture of one or more pages, by the
// counter); 0 when it cannot be read.
class PageCounter
{
public:
    virtual ~PageCounter() = default;
    virtual int pageCount(const QString &file) = 0;
};
