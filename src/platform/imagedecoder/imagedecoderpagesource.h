#pragma once

#include "decoderlimits.h"
#include "viewer/imagepagesource.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QProcess;

// The viewer's pages from geolrep-imagedecoder: each request is one process of its own,
// under limits of memory, processor time and waiting, with no network and no file to
// write. A spare process is started ahead while the editor is idle, so that a request
// finds its decoder loaded.
// A decoder that dies, runs out of time or answers nonsense gives a message; the editor
// goes on.
class ImageDecoderPageSource : public QObject, public ImagePageSource
{
    Q_OBJECT

public:
    explicit ImageDecoderPageSource(QString program, QObject *parent = nullptr);
    ~ImageDecoderPageSource() override;

    void request(const Request &request, Answer answer) override;
    void cancel() override;

    static constexpr qint64 MemoryLimit = qint64(1536) << 20; // address space of a decoder
    static constexpr int ProcessorLimit = 20;                 // seconds of processor time
    static constexpr int WaitLimit = 30000;                   // milliseconds from the request
    static constexpr int SpareDelay = 100;                    // milliseconds of quiet before a spare starts
    // The bytes of the largest well-formed answer.
    static qint64 maxAnswerBytes();

    void setWaitLimit(int milliseconds) { m_waitLimit = milliseconds; }
    // The process id of the spare decoder waiting for the next request; 0 while there is none.
    qint64 spareProcessId() const;

private:
    QProcess *startDecoder();
    void finish(const Page &page);
    void decoderEnded();
    static void stop(QProcess *decoder);

    QString m_program;
    QPointer<QProcess> m_spare;
    QPointer<QProcess> m_running;
    QByteArray m_output;
    Answer m_answer;
    QString m_file;
    QTimer m_deadline;
    QTimer m_spareDelay;
    int m_waitLimit = WaitLimit;
};
