/*
 * Rebuilds the menu from a RecentFiles list after every change, so the items match the list. The
 * list starts in memory only; setSettings replaces it with one read from the settings, dropping
 * anything added before.
 */
#include "app/recentfilesmenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu &menu, Opener opener) : m_menu(menu), m_opener(std::move(opener))
{
    rebuild();
}

RecentFilesMenu::~RecentFilesMenu() = default;

void RecentFilesMenu::setSettings(QSettings *settings)
{
    m_files = std::make_unique<RecentFiles>(settings);
    rebuild();
}

void RecentFilesMenu::add(const QString &path, bool acceptance)
{
    m_files->add(path, acceptance);
    rebuild();
}

void RecentFilesMenu::remove(const QString &path)
{
    m_files->remove(path);
    rebuild();
}

QStringList RecentFilesMenu::paths() const
{
    QStringList paths;
    for (const RecentFiles::Entry &entry : m_files->entries())
        paths << entry.path;
    return paths;
}

void RecentFilesMenu::rebuild()
{
    m_menu.clear();
    const QList<RecentFiles::Entry> entries = m_files->entries();
    m_menu.setEnabled(!entries.isEmpty());
    for (int i = 0; i < entries.size(); ++i) {
        const RecentFiles::Entry entry = entries.at(i);
        const QString mode = entry.acceptance ? QStringLiteral("приемка") : QStringLiteral("редактирование");
        // Items read "&1 path (mode)" with native separators; the ampersand makes the number the
        // item's shortcut key.
        QAction *action = m_menu.addAction(QStringLiteral("&%1 %2 (%3)").arg(i + 1).arg(QDir::toNativeSeparators(entry.path), mode));
        action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // The entry is captured by value, because the next change clears the menu and rebuilds the
        // list.
        QObject::connect(action, &QAction::triggered, &m_menu, [this, entry] { m_opener(entry.path, entry.acceptance); });
    }
}
