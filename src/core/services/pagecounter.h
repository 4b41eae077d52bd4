#pragma once

#include <QString>

// The number of pages of a PDF file; 0 when it cannot be read.
class PageCounter
{
public:
    virtual ~PageCounter() = default;
    virtual int pageCount(const QString &pdfFile) = 0;
};
