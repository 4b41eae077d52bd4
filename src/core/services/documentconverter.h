#pragma once

#include <QString>

// Writes report files as PDF with running page numbers, in an office of its own that
// the user never sees. The calls throw OfficeCallError (services/officesuite.h) when
// the office fails; the target is written whole or not at all by the caller's rename.
class DocumentConverter
{
public:
    virtual ~DocumentConverter() = default;

    // The office's version ("7.4.7.2"); throws when there is no office to convert with.
    virtual QString officeVersion() = 0;

    // A text document with the page number at the right of its header, starting at
    // firstNumber; without a number on its first page when numberFirstPage is false.
    virtual void convertText(const QString &source, const QString &target, int firstNumber, bool numberFirstPage) = 0;
    // A picture in a new text document, numbered the same way: each page of a multi-page
    // picture (a TIFF or GIF of several) on a page of its own.
    virtual void convertPicture(const QString &source, const QString &target, int firstNumber, bool numberFirstPage) = 0;
    // A workbook's visible sheets, each page numbered at the right of its header from
    // firstNumber on.
    virtual void convertWorkbook(const QString &source, const QString &target, int firstNumber) = 0;

    // Ends the office of the run; the next conversion starts a new one.
    virtual void finish() = 0;
};
