#pragma once

#include "model/tsecttype.h"
#include "print/tfltype.h"

#include <QList>
#include <QString>

#include <functional>

class DocumentConverter;
class PageCounter;
class UserMessages;

// Builds the print version of a report: one PDF per report file named in the main
// content list, in "Версия для печати" beside the description, with page numbers that
// run on from one file to the next. Progress goes to a label text and a file count.
class PrintVersionBuilder
{
public:
    PrintVersionBuilder(DocumentConverter &converter, PageCounter &pages, UserMessages &messages)
        : m_converter(converter), m_pages(pages), m_messages(messages)
    {
    }

    struct Progress
    {
        QString label;
        int file = 0;  // files done
        int files = 0; // files in the run
    };
    void setProgress(std::function<void(const Progress &)> progress) { m_progress = std::move(progress); }
    // Asked between files: true stops the run after the file just written.
    void setCancelled(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // The run; answers whether every file was written. label() holds the final text.
    bool CreatePDFVersion(const QList<TSectType> &mainElements, const QString &descriptionFile);

    QString label() const { return m_label; }
    TFLSType PrintFileList;
    QString LastPrintError;

    static QString outputFolderName() { return QStringLiteral("Версия для печати"); }
    // The name, or with ".1", ".2", ... before its extension until no file has it.
    static QString UniquePDFName(const QString &name);
    // Whether the office's version can write the print version (7.0 or newer).
    static bool versionSupported(const QString &version);

private:
    bool TestOfficePDFSupport();
    bool GetFileList(const QList<TSectType> &mainElements);
    bool CreatePDFDir();
    bool convertAll();
    void convert(int index);
    void beginPageOf(int index);
    QString targetName(int index) const;
    void removeAbandonedTemporaries();
    void writeThroughTemporary(int index, const std::function<int(const QString &)> &write);
    void show(const QString &label);
    void fail(const QString &caption, const QString &text);

    DocumentConverter &m_converter;
    PageCounter &m_pages;
    UserMessages &m_messages;
    std::function<void(const Progress &)> m_progress;
    std::function<bool()> m_cancelled;
    QString m_directory;
    QString m_outputFolder;
    QString m_label;
    int m_done = 0;
};
