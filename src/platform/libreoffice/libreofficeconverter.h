#pragma once

#include "unocaller.h"

#include "services/documentconverter.h"
#include "services/imagepagewriter.h"

#include <memory>

class LibreOfficeSuite;
class QLockFile;
class QTemporaryDir;

// Converts report files to PDF in a LibreOffice of its own: a profile of the program's
// own in the user's cache, no window, started at the first conversion and ended by
// finish(), never the user's office. Page numbers go into the page styles' headers.
// The pages of a multi-page picture, which the office does not reach, come from the
// page writer (by default the image decoder beside the program).
class LibreOfficeConverter : public DocumentConverter
{
public:
    LibreOfficeConverter();
    explicit LibreOfficeConverter(std::unique_ptr<ImagePageWriter> pageWriter);
    ~LibreOfficeConverter() override;

    QString officeVersion() override;
    void convertText(const QString &source, const QString &target, int firstNumber, bool numberFirstPage) override;
    void convertPicture(const QString &source, const QString &target, int firstNumber, bool numberFirstPage) override;
    void convertWorkbook(const QString &source, const QString &target, int firstNumber) override;
    void finish() override;

    static constexpr int ConversionLimit = 300000; // one file, loading and writing
    static constexpr int EndLimit = 10000;         // the office ending after the run

private:
    void end(UnoCaller::Waiting waiting);
    friend class LibreOfficeLayout; // lays documents out in the same private office
    LibreOfficeSuite &office();
    QString profileDirectory();

    QString m_profilePath;
    std::unique_ptr<QLockFile> m_profileLock;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<LibreOfficeSuite> m_office;
    std::unique_ptr<ImagePageWriter> m_pageWriter;
};
