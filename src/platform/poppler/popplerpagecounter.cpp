#include "popplerpagecounter.h"

#include <QFile>

#include <poppler-document.h>

#include <memory>

int PopplerPageCounter::pageCount(const QString &pdfFile)
{
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(pdfFile).toStdString()));
    return document && !document->is_locked() ? document->pages() : 0;
}
