#include "imagedecoderpagesource.h"

#include "imagepageanswer.h"

#include <QFile>
#include <QProcess>

#include <utility>

namespace {

// The decoder's exit status when its processor time ran out.
constexpr int OutOfTime = 3;

ImagePageSource::Page reason(const QString &text)
{
    ImagePageSource::Page page;
    page.message = text;
    return page;
}

// "PAGE WIDTH HEIGHT #rrggbb", a line, then the file's native name to the end.
QByteArray requestBytes(const ImagePageSource::Request &request)
{
    const QString line = QStringLiteral("%1 %2 %3 %4\n")
                             .arg(request.page)
                             .arg(request.box.isValid() ? request.box.width() : 0)
                             .arg(request.box.isValid() ? request.box.height() : 0)
                             .arg(request.background.name());
    return line.toLatin1() + QFile::encodeName(request.file);
}

}

ImageDecoderPageSource::ImageDecoderPageSource(QString program, QObject *parent)
    : QObject(parent), m_program(std::move(program))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        finish(reason(QStringLiteral("разбор не закончен за %1 с").arg(m_waitLimit / 1000.0)));
    });
    // The spare starts once the editor is idle, never beside a decoder at work.
    m_spareDelay.setSingleShot(true);
    m_spareDelay.setInterval(SpareDelay);
    connect(&m_spareDelay, &QTimer::timeout, this, [this] {
        if (!m_spare && !m_running)
            m_spare = startDecoder();
    });
    m_spareDelay.start();
}

// No decoder outlives the source, nor is left unwaited for.
ImageDecoderPageSource::~ImageDecoderPageSource()
{
    m_answer = {};
    for (QProcess *decoder : findChildren<QProcess *>()) {
        decoder->disconnect();
        decoder->kill();
        decoder->waitForFinished(5000);
    }
}

qint64 ImageDecoderPageSource::spareProcessId() const
{
    return m_spare && m_spare->state() == QProcess::Running ? m_spare->processId() : 0;
}

qint64 ImageDecoderPageSource::maxAnswerBytes()
{
    return ImagePageAnswer::HeaderSize + ImagePageAnswer::MaxPixels * 4;
}

QProcess *ImageDecoderPageSource::startDecoder()
{
    auto *decoder = new QProcess(this);
    decoder->setProgram(m_program);
    decoder->setArguments({QStringLiteral("view")});
    // A page to show is written nowhere: not a byte of file.
    decoder->setChildProcessModifier(DecoderLimits{MemoryLimit, ProcessorLimit, 0}.childModifier());
    decoder->setStandardErrorFile(QProcess::nullDevice()); // the image libraries' chatter
    decoder->start();
    return decoder;
}

void ImageDecoderPageSource::stop(QProcess *decoder)
{
    if (!decoder)
        return;
    decoder->disconnect();
    if (decoder->state() == QProcess::NotRunning) {
        decoder->deleteLater();
        return;
    }
    connect(decoder, &QProcess::finished, decoder, &QObject::deleteLater);
    decoder->kill();
}

void ImageDecoderPageSource::request(const Request &request, Answer answer)
{
    cancel();
    QProcess *decoder = m_spare;
    m_spare = nullptr;
    if (!decoder || decoder->state() == QProcess::NotRunning) {
        stop(decoder);
        decoder = startDecoder();
    }
    m_running = decoder;
    m_answer = std::move(answer);
    connect(decoder, &QProcess::readyReadStandardOutput, this, [this, decoder] {
        if (decoder != m_running)
            return;
        m_output += decoder->readAllStandardOutput();
        if (m_output.size() > maxAnswerBytes())
            finish(reason(QStringLiteral("программа разбора дала слишком длинный ответ")));
        // A whole answer is shown at once; the decoder's own ending is no longer waited for.
        else if (m_output.size() == ImagePageAnswer::announcedBytes(m_output))
            finish(ImagePageAnswer::read(m_output));
    });
    connect(decoder, &QProcess::finished, this, [this, decoder] {
        if (decoder == m_running)
            decoderEnded();
    });
    connect(decoder, &QProcess::errorOccurred, this, [this, decoder](QProcess::ProcessError error) {
        if (decoder == m_running && error == QProcess::FailedToStart)
            finish(reason(QStringLiteral("программа \"%1\" не запускается: %2").arg(m_program, decoder->errorString())));
    });
    if (decoder->state() == QProcess::NotRunning) {
        // It failed at once; the answer still comes through the event loop.
        QMetaObject::invokeMethod(this, [this, decoder] {
            if (decoder == m_running)
                finish(reason(QStringLiteral("программа \"%1\" не запускается: %2").arg(m_program, decoder->errorString())));
        }, Qt::QueuedConnection);
        return;
    }
    decoder->write(requestBytes(request));
    decoder->closeWriteChannel();
    m_deadline.start(m_waitLimit);
}

void ImageDecoderPageSource::decoderEnded()
{
    QProcess *decoder = m_running;
    m_output += decoder->readAllStandardOutput();
    if (decoder->exitStatus() == QProcess::CrashExit)
        finish(reason(QStringLiteral("программа разбора завершилась аварийно (файл повреждён или требует больше %1 МБ памяти)")
                          .arg(MemoryLimit >> 20)));
    else if (decoder->exitCode() == OutOfTime)
        finish(reason(QStringLiteral("разбор занял больше %1 с процессорного времени").arg(ProcessorLimit)));
    else if (decoder->exitCode() != 0)
        finish(reason(QStringLiteral("программа разбора завершилась с кодом %1").arg(decoder->exitCode())));
    else
        finish(ImagePageAnswer::read(m_output));
}

void ImageDecoderPageSource::finish(const Page &page)
{
    Answer answer = std::exchange(m_answer, {});
    cancel();
    m_spareDelay.start();
    if (answer)
        answer(page);
}

void ImageDecoderPageSource::cancel()
{
    m_deadline.stop();
    stop(m_running);
    m_running = nullptr;
    m_answer = {};
    m_output = QByteArray();
}
