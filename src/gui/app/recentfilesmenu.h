#pragma once

#include "app/recentfiles.h"

#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSettings;

// The "Последние файлы" menu: one numbered item per recent description naming the mode it
// was open in; choosing one hands its path and mode to the opener.
class RecentFilesMenu
{
public:
    using Opener = std::function<void(const QString &path, bool acceptance)>;

    RecentFilesMenu(QMenu &menu, Opener opener);
    ~RecentFilesMenu();

    // Where the list is kept between runs; none: for this run only.
    void setSettings(QSettings *settings);
    void add(const QString &path, bool acceptance);
    void remove(const QString &path);
    QStringList paths() const;

private:
    void rebuild();

    QMenu &m_menu;
    Opener m_opener;
    std::unique_ptr<RecentFiles> m_files = std::make_unique<RecentFiles>();
};
