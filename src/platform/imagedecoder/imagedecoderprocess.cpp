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

ImagePageWriter::Result ImageDecoderProcess::writePages(const QString &picture, const QString &folder)
{
    QProcess decoder;
    decoder.setProgram(m_program);
    decoder.setArguments({QStringLiteral("pages"), picture, folder});
    decoder.setChildProcessModifier(DecoderLimits{MemoryLimit, ProcessorLimit, FileLimit}.childModifier());
    decoder.setStandardErrorFile(QProcess::nullDevice()); // the image libraries' chatter
    decoder.start(QIODevice::ReadOnly);
    if (!decoder.waitForStarted())
        return {{}, QStringLiteral("Программа \"%1\" не запускается: %2").arg(m_program, decoder.errorString())};
    if (!awaitEnd(decoder, QDeadlineTimer(WaitLimit))) {
        decoder.kill();
        decoder.waitForFinished();
        return {{}, QStringLiteral("Изображение \"%1\" не разобрано за %2 с").arg(picture).arg(WaitLimit / 1000)};
    }
    if (decoder.exitStatus() != QProcess::NormalExit)
        return {{}, QStringLiteral("Разбор изображения \"%1\" прерван: программа разбора завершилась аварийно").arg(picture)};
    if (decoder.exitCode() != 0) {
        const QString reason = QString::fromUtf8(decoder.readAllStandardOutput()).trimmed();
        return {{}, reason.isEmpty() ? QStringLiteral("Изображение \"%1\" не удаётся разобрать").arg(picture) : reason};
    }
    return readResult(folder, decoder.readAllStandardOutput());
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
