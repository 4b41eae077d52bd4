/*
 * Turns the section event texts a TVSection raises into the enabled states of one list's
 * SectionButtons, and passes description changes on to the changed callback. OnContentRequest
 * compares each text with the list's prefix plus an event name and sends a match to the rule
 * method for it. The dispatcher keeps references to the list and the buttons, so both must outlive
 * it. Both callbacks are optional: without fileKnown the link capture stays off, and without
 * changed the changes go unreported.
 */
#include "content/sectioneventdispatcher.h"

#include "content/sectionevents.h"
#include "content/tvsection.h"

SectionEventDispatcher::SectionEventDispatcher(TVSection &list, SectionButtons &buttons)
    : m_list(list)
    , m_buttons(buttons)
{
}

void SectionEventDispatcher::OnContentRequest(const QString &eventText)
{
    const QString prefix = m_list.GetListPrefix();
    // SECTION_CHANGE carries no list letter, so it is checked before the NULL prefix test; a list
    // with an unknown name still reports its changes.
    if (eventText == SectionEvents::change()) {
        markChanged();
        return;
    }
    // A list without a known name raises events that no rule answers.
    if (prefix == QLatin1String("NULL"))
        return;
    if (eventText == prefix + SectionEvents::setEditMode()) {
        setEditModeRules();
    } else if (eventText == prefix + SectionEvents::deleted()) {
        // Once the last row is deleted there is nothing left to move, level or capture into;
        // insert stays on so that a first row can be added again.
        if (m_list.ItemCount() == 0)
            m_buttons.disableRowControls(true);
        markChanged();
    } else if (eventText == prefix + SectionEvents::click()) {
        clickRules();
    } else if (eventText.startsWith(prefix + SectionEvents::indentPrefix())) {
        indentRules(eventText);
    }
}

void SectionEventDispatcher::setEditModeRules()
{
    // Leaving edit mode turns off every row control, insert included.
    if (!m_list.EditMode()) {
        m_buttons.disableRowControls(false);
        return;
    }
    if (m_list.ItemCount() > 0) {
        // Selecting the current row again goes through ItemClick, which raises the click event in
        // edit mode; routed back here, clickRules sets the row controls for the new mode.
        m_list.setItemIndex(m_list.ItemIndex());
        m_buttons.find = fileKnown();
        m_buttons.findText = true;
    }
    m_buttons.insert = true;
}

void SectionEventDispatcher::clickRules()
{
    const int count = m_list.ItemCount();
    if (count == 0) {
        m_buttons.disableRowControls(true);
        return;
    }
    if (!m_list.IsItemVisible()) {
        // The filter hides the current row: nothing may change what the user cannot see.
        m_buttons.disableRowControls(true);
        return;
    }
    const int current = m_list.ItemIndex();
    // The link capture needs both edit mode and a known description file.
    m_buttons.find = m_list.EditMode() && fileKnown();
    m_buttons.insert = true;
    // A service row can't be moved or deleted and takes no captured text.
    if (m_list.IsServ()) {
        m_buttons.up = m_buttons.down = m_buttons.minus = m_buttons.findText = false;
    } else {
        // Example: with 5 rows and current 1, up is off and down depends on row 2 not being a
        // service row. With current 4, down is off. A single row (count 1, current 0) fails
        // current < count - 1 and takes the second branch, where both are off.
        if (current < 2 && current < count - 1) {
            m_buttons.up = false;
            m_buttons.down = !m_list.IsAfterServ();
        } else if (current == count - 1) {
            m_buttons.down = false;
            m_buttons.up = current > 0 && !m_list.IsBeforeServ();
        } else {
            m_buttons.up = !m_list.IsBeforeServ();
            m_buttons.down = !m_list.IsAfterServ();
        }
        m_buttons.minus = true;
        m_buttons.findText = m_list.EditMode();
    }
    // Title and service rows have no level: the level field shows H or S, and left and right are
    // turned off.
    m_buttons.level = !m_list.IsTitle() && !m_list.IsServ();
    if (m_buttons.level) {
        m_buttons.levelText = QString::number(m_list.ItemIndent());
        return;
    }
    m_buttons.levelText = m_list.IsTitle() ? QStringLiteral("H") : QStringLiteral("S");
    m_buttons.left = m_buttons.right = false;
}

void SectionEventDispatcher::indentRules(const QString &eventText)
{
    const QString prefix = m_list.GetListPrefix();
    // setItemIndent stores the level before it raises the indent event, so ItemIndent already
    // holds the new value here.
    m_buttons.levelText = QString::number(m_list.ItemIndent());
    if (eventText == prefix + SectionEvents::indent0()) {
        m_buttons.left = false;
        m_buttons.right = true;
    } else if (eventText == prefix + SectionEvents::indent13()) {
        m_buttons.left = m_buttons.right = true;
    } else if (eventText == prefix + SectionEvents::indent4()) {
        m_buttons.left = true;
        m_buttons.right = false;
    }
}

void SectionEventDispatcher::markChanged()
{
    // With no callback set, the change is dropped.
    if (m_changed)
        m_changed();
}
