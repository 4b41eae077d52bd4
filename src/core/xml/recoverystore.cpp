#include "xml/recoverystore.h"

#include "xml/descriptionwriter.h"
#include "xml/filesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

namespace {

const QString DescriptionSuffix = QStringLiteral(".xml");
const QString InfoSuffix = QStringLiteral(".json");
const QString LockSuffix = QStringLiteral(".lock");

QJsonObject infoOf(const RecoveryStore::Copy &copy)
{
    return {{QStringLiteral("original"), copy.originalPath},
            {QStringLiteral("acceptance"), copy.acceptance},
            {QStringLiteral("written"), copy.writtenAt.toString(Qt::ISODateWithMs)},
            {QStringLiteral("completeness"), copy.completeness},
            {QStringLiteral("technologyVersion"), copy.technologyVersion}};
}

}

RecoveryStore::RecoveryStore(const QString &directory)
    : m_directory(directory), m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

RecoveryStore::~RecoveryStore() = default; // the lock goes, the copy stays for the next run

QString RecoveryStore::filePath(const QString &id, const QString &suffix) const
{
    return QDir(m_directory).filePath(id + suffix);
}

// The lock is taken with the first copy, so that a run that never has unsaved work leaves nothing.
bool RecoveryStore::claim(QString *message)
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_directory)) {
        *message = QStringLiteral("Не удалось создать каталог \"%1\"").arg(QDir::toNativeSeparators(m_directory));
        return false;
    }
    auto lock = std::make_unique<QLockFile>(filePath(m_id, LockSuffix));
    lock->setStaleLockTime(0);
    if (!lock->tryLock()) {
        *message = QStringLiteral("Не удалось создать файл \"%1\"").arg(QDir::toNativeSeparators(lock->fileName()));
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

RecoveryStore::Result RecoveryStore::write(const TERModelType &description, bool acceptance, const QString &originalPath)
{
    Result result;
    Work work{description, acceptance, originalPath};
    if (m_written && m_copied == work)
        return result;
    m_copied.reset(); // a write that fails half-way leaves the copy unknown
    if (!claim(&result.message)) {
        result.ok = false;
        return result;
    }
    DescriptionWriter writer(description, acceptance, nullptr);
    const WriteResult written = writer.write(filePath(m_id, DescriptionSuffix));
    if (!written.written())
        return {false, written.message};
    m_written = true; // from here discard() has something to remove
    const QByteArray info = QJsonDocument(infoOf({m_id, {}, originalPath, acceptance, QDateTime::currentDateTime(),
                                                        description.vCompl, description.vTechVer})).toJson();
    const FileSaver::Result saved = FileSaver::save(filePath(m_id, InfoSuffix), [&](QIODevice &device) {
        return device.write(info) == info.size();
    });
    if (!saved.ok)
        return {false, saved.message};
    m_copied = std::move(work);
    return result;
}

void RecoveryStore::discard()
{
    m_copied.reset();
    if (!m_written)
        return;
    QFile::remove(filePath(m_id, InfoSuffix));
    QFile::remove(filePath(m_id, DescriptionSuffix));
    m_written = false;
}

void RecoveryStore::remove(const Copy &copy)
{
    const QString base = copy.descriptionFile.chopped(DescriptionSuffix.size());
    QFile::remove(base + InfoSuffix);
    QFile::remove(copy.descriptionFile);
}

// A copy whose information file is missing (its write failed) is offered all the same, as the
// work of a new description: the work is what matters.
QList<RecoveryStore::Copy> RecoveryStore::abandoned() const
{
    QList<Copy> copies;
    const QDir directory(m_directory);
    for (const QString &name : directory.entryList({QStringLiteral("*") + DescriptionSuffix}, QDir::Files)) {
        const QString id = name.chopped(DescriptionSuffix.size());
        if (id == m_id)
            continue;
        // A live run holds its lock; the lock of a run that has ended is free (or stale) and is taken over.
        QLockFile lock(filePath(id, LockSuffix));
        lock.setStaleLockTime(0);
        if (!lock.tryLock())
            continue;
        const QString descriptionFile = filePath(id, DescriptionSuffix);
        QFile infoFile(filePath(id, InfoSuffix));
        const QJsonObject info = infoFile.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(infoFile.readAll()).object()
                                                                    : QJsonObject();
        const QDateTime written = info.contains(QStringLiteral("written"))
            ? QDateTime::fromString(info.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs)
            : QFileInfo(descriptionFile).lastModified();
        copies.append({id, descriptionFile, info.value(QStringLiteral("original")).toString(),
                       info.value(QStringLiteral("acceptance")).toBool(), written,
                       info.value(QStringLiteral("completeness")).toInt(),
                       info.value(QStringLiteral("technologyVersion")).toInt(4)});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.writtenAt > b.writtenAt; });
    return copies;
}
