/*
 * Keeps the recent list in memory and writes it to one settings group after every change; without
 * settings the list lives only in memory.
 */
#include "app/recentfiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Group = QStringLiteral("recentFiles");

}

RecentFiles::RecentFiles(QSettings *settings) : m_settings(settings)
{
    if (!m_settings)
        return;
    const int count = m_settings->beginReadArray(Group);
    // Reading stops at Capacity and skips entries with an empty path, so a longer stored list is
    // cut to ten.
    for (int i = 0; i < count && m_entries.size() < Capacity; ++i) {
        m_settings->setArrayIndex(i);
        const QString path = m_settings->value(QStringLiteral("path")).toString();
        if (!path.isEmpty())
            m_entries.append({path, m_settings->value(QStringLiteral("acceptance")).toBool()});
    }
    m_settings->endArray();
}

void RecentFiles::add(const QString &path, bool acceptance)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Paths are compared in absolute form, so adding a listed file again moves it to the front
    // instead of listing it twice; eleven distinct adds leave the ten newest.
    remove(absolute);
    m_entries.prepend({absolute, acceptance});
    while (m_entries.size() > Capacity)
        m_entries.removeLast();
    store();
}

void RecentFiles::remove(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_entries.removeIf([&absolute](const Entry &entry) { return entry.path == absolute; });
    store();
}

void RecentFiles::store() const
{
    if (!m_settings)
        return;
    // The old group is removed first, so entries beyond the new count do not linger.
    m_settings->remove(Group);
    m_settings->beginWriteArray(Group, int(m_entries.size()));
    for (int i = 0; i < m_entries.size(); ++i) {
        m_settings->setArrayIndex(i);
        m_settings->setValue(QStringLiteral("path"), m_entries.at(i).path);
        m_settings->setValue(QStringLiteral("acceptance"), m_entries.at(i).acceptance);
    }
    m_settings->endArray();
    m_settings->sync();
}
