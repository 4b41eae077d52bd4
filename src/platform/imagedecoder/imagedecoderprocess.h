#pragma once

#include "services/imagepagewriter.h"

// Writes the pages of a picture through geolrep-imagedecoder, the program installed
// beside this one, under limits of memory, processor time, file size and waiting: a
// picture that breaks the decoder or would take the machine's memory ends the decoder,
// and the caller gets a message.
class ImageDecoderProcess : public ImagePageWriter
{
public:
    explicit ImageDecoderProcess(QString program = besideThisProgram());

    Result writePages(const QString &picture, const QString &folder) override;

    static QString besideThisProgram();

    static constexpr qint64 MemoryLimit = qint64(3) << 30; // address space of the decoder
    static constexpr int ProcessorLimit = 120;             // seconds of processor time
    static constexpr qint64 FileLimit = qint64(1) << 30;   // one written page
    static constexpr int WaitLimit = 300000;               // milliseconds, the whole picture

private:
    Result readResult(const QString &folder, const QByteArray &output) const;

    QString m_program;
};
