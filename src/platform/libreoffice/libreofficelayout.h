#pragma once

#include "services/textlayout.h"
#include "services/workbooksheets.h"

#include <memory>

class LibreOfficeConverter;

// Lays text documents out, and reads workbooks' sheets, in the private office that the
// print version uses: loaded hidden and read-only, the last one kept loaded for the next
// question about it.
class LibreOfficeLayout : public TextLayout, public WorkbookSheets
{
public:
    LibreOfficeLayout();
    ~LibreOfficeLayout() override;

    QString bodyText(const QString &path) override;
    QList<WriterTextPart> textParts(const QString &path) override;
    qint64 pageAt(const QString &path, qint64 bodyOffset) override;
    qint64 pageCount(const QString &path) override;
    QList<DocumentParagraph> paragraphs(const QString &path, const std::function<bool(const DocumentParagraph &)> &needsPage) override;
    void finish() override;

    QList<WorkbookSheet> sheetsOf(const QString &path) override;

private:
    struct Loaded;

    // Runs read(model) on the office's thread with the document loaded (defined and used
    // in the source file only). On the office's main thread where the reading lays the
    // whole document out: see officemainthread.h.
    enum class OfficeThread { Bridge, Main };
    template<class Result, class Read>
    Result onDocument(const QString &path, Read read, bool workbook = false, OfficeThread thread = OfficeThread::Bridge);

    std::unique_ptr<LibreOfficeConverter> m_converter; // owns the private office
    std::shared_ptr<Loaded> m_loaded;
    bool m_started = false; // the private office was asked for
};
