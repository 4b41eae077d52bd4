#pragma once

#include "services/imagepagewriter.h"
#include "services/pagecounter.h"

// Writes the pages of a picture, or counts them, through geolrep-imagedecoder, the program
// installed beside this one, under limits of memory, processor time, file size and waiting: a
// picture that breaks the decoder or would take the machine's memory ends the decoder,
// and the caller gets a message.
class ImageDecoderProcess : public ImagePageWriter, public PageCounter
{
public:
    explicit ImageDecoderProcess(QString program = besideThisProgram());

    Result writePages(const QString &picture, const QString &folder) override;
    // 0 when the picture cannot be read.
    int pageCount(const QString &picture) override;

    static QString besideThisProgram();

    static constexpr qint64 MemoryLimit = qint64(3) << 30; // address space of the decoder
    static constexpr int ProcessorLimit = 120;             // seconds of processor time
    static constexpr qint64 FileLimit = qint64(1) << 30;   // one written page
    static constexpr int WaitLimit = 300000;               // milliseconds, the whole picture

private:
    // Runs the decoder to its end: its exit code, or the reason it gave no answer.
    struct Run
    {
        bool answered = false;
        int exitCode = 0;
        QByteArray output;
        QString message;
    };
    Run run(const QStringList &arguments, const QString &picture) const;
    Result readResult(const QString &folder, const QByteArray &output) const;

    QString m_program;
};
