#include "imagedecoderprocess.h"

#include "decoderlimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

QString pageFile(const QString &folder, int page)
{
    return QDir(folder).filePath(QStringLiteral("page-%1.png").arg(page + 1, 5, 10, QLatin1Char('0')));
}

// Waits in slices short enough to keep a window painted.
bool awaitEnd(QProcess &decoder, QDeadlineTimer deadline)
{
    while (!decoder.waitForFinished(15)) {
        if (decoder.state() == QProcess::NotRunning)
            return true;
        if (deadline.hasExpired())
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}

ImageDecoderProcess::ImageDecoderProcess(QString program) : m_program(std::move(program)) {}

QString ImageDecoderProcess::besideThisProgram()
{
    const QString directory = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    return QDir(directory).filePath(QStringLiteral("geolrep-imagedecoder"));
}

ImageDecoderProcess::Run ImageDecoderProcess::run(const QStringList &arguments, const QString &picture) const
{
    QProcess decoder;
    decoder.setProgram(m_program);
    decoder.setArguments(arguments);
    decoder.setChildProcessModifier(DecoderLimits{MemoryLimit, ProcessorLimit, FileLimit}.childModifier());
    decoder.setStandardErrorFile(QProcess::nullDevice()); // the image libraries' chatter
    decoder.start(QIODevice::ReadOnly);
    if (!decoder.waitForStarted())
        return {false, 0, {}, QStringLiteral("Программа \"%1\" не запускается: %2").arg(m_program, decoder.errorString())};
    if (!awaitEnd(decoder, QDeadlineTimer(WaitLimit))) {
        decoder.kill();
        decoder.waitForFinished();
        return {false, 0, {}, QStringLiteral("Изображение \"%1\" не разобрано за %2 с").arg(picture).arg(WaitLimit / 1000)};
    }
    if (decoder.exitStatus() != QProcess::NormalExit)
        return {false, 0, {}, QStringLiteral("Разбор изображения \"%1\" прерван: программа разбора завершилась аварийно").arg(picture)};
    return {true, decoder.exitCode(), decoder.readAllStandardOutput(), {}};
}

ImagePageWriter::Result ImageDecoderProcess::writePages(const QString &picture, const QString &folder)
{
    const Run decoded = run({QStringLiteral("pages"), picture, folder}, picture);
    if (!decoded.answered)
        return {{}, decoded.message};
    if (decoded.exitCode != 0) {
        const QString reason = QString::fromUtf8(decoded.output).trimmed();
        return {{}, reason.isEmpty() ? QStringLiteral("Изображение \"%1\" не удаётся разобрать").arg(picture) : reason};
    }
    return readResult(folder, decoded.output);
}

int ImageDecoderProcess::pageCount(const QString &picture)
{
    const Run counted = run({QStringLiteral("count"), picture}, picture);
    bool isNumber = false;
    const int pages = counted.output.trimmed().toInt(&isNumber);
    return counted.answered && counted.exitCode == 0 && isNumber ? pages : 0;
}

// The decoder tells how many pages it wrote; each of them must be there.
ImagePageWriter::Result ImageDecoderProcess::readResult(const QString &folder, const QByteArray &output) const
{
    bool isNumber = false;
    const int count = output.trimmed().toInt(&isNumber);
    Result result;
    for (int page = 0; isNumber && page < count; ++page)
        result.pages << pageFile(folder, page);
    const bool whole = !result.pages.isEmpty()
        && std::all_of(result.pages.cbegin(), result.pages.cend(), [](const QString &file) { return QFileInfo(file).isFile(); });
    if (!whole)
        return {{}, QStringLiteral("Программа \"%1\" не записала страниц изображения").arg(m_program)};
    return result;
}
