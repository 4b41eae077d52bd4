#pragma once

#include "services/pagecounter.h"

// Pages of a PDF as poppler reads them, compressed object streams included.
class PopplerPageCounter : public PageCounter
{
public:
    int pageCount(const QString &pdfFile) override;
};
