#pragma once

#include <QList>
#include <QString>

// One report file of the print version.
struct TFLType
{
    QString vFileName;    // the stored path, relative to the description's folder
    QString vPDFFileName; // the PDF written for it; empty until written and after a failure
    qint32 vBeginPage = 0;
    qint32 vEndPage = 0;
    qint32 vCountPages = 0;
};

using TFLSType = QList<TFLType>;
