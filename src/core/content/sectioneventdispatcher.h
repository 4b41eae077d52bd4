#pragma once

#include "content/sectionbuttons.h"

#include <QString>

#include <functional>

class TVSection;

// What the main window does with the events of one list: keeps the list's toolbar
// state up to date and reports the changes of the description.
class SectionEventDispatcher
{
public:
    SectionEventDispatcher(TVSection &list, SectionButtons &buttons);

    // Whether a description file is known (the link capture needs one).
    void setFileKnown(std::function<bool()> fileKnown) { m_fileKnown = std::move(fileKnown); }
    // Called for every event that changes the description.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    // Applies every rule whose text matches; a text for another list changes nothing.
    void OnContentRequest(const QString &eventText);

private:
    void setEditModeRules();
    void clickRules();
    void indentRules(const QString &eventText);
    void markChanged();
    bool fileKnown() const { return m_fileKnown && m_fileKnown(); }

    TVSection &m_list;
    SectionButtons &m_buttons;
    std::function<bool()> m_fileKnown;
    std::function<void()> m_changed;
};
