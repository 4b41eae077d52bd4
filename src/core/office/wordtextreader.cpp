/*
 * Opens a document file and hands it to the .doc or .docx reader chosen by its first bytes. Any
 * failure reason comes back wrapped in a message that names the file.
 */
#include "office/wordtextreader.h"

#include "office/compoundfile.h"
#include "office/doctextreader.h"
#include "office/docxtextreader.h"
#include "office/ziparchive.h"

#include <QFile>
#include <QFileInfo>

WordTextResult WordTextReader::failure(const QString &reason)
{
    WordTextResult result;
    result.message = reason;
    return result;
}

WordTextResult WordTextReader::read(const QString &path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    // A missing path, a directory and a file that will not open are told apart before any byte is
    // read; these messages name the file themselves.
    if (!QFileInfo::exists(path))
        return {false, {}, QStringLiteral("Не удалось прочитать документ \"%1\": файл не найден").arg(name)};
    if (!QFileInfo(path).isFile())
        return {false, {}, QStringLiteral("Не удалось прочитать документ \"%1\": это не файл").arg(name)};
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, QStringLiteral("Не удалось прочитать документ \"%1\": %2").arg(name, file.errorString())};
    return read(file, name);
}

WordTextResult WordTextReader::read(QIODevice &device, const QString &name)
{
    // peek does not move the device's position, so the chosen reader still sees the file from its
    // start.
    const QByteArray head = device.peek(8);
    WordTextResult result;
    if (CompoundFile::hasSignature(head)) {
        CompoundFile file(device);
        result = DocTextReader::read(file);
    } else if (ZipArchive::hasSignature(head)) {
        ZipArchive archive(device);
        result = DocxTextReader::read(archive);
    } else {
        result = failure(QStringLiteral("файл не является документом Word (.doc, .docx)"));
    }
    // Only failures get the frame; part readers return the bare reason through failure(), so the
    // name appears once.
    if (!result.ok)
        result.message = QStringLiteral("Не удалось прочитать документ \"%1\": %2").arg(name, result.message);
    return result;
}
