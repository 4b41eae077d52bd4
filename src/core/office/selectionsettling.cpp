#include "office/selectionsettling.h"

SelectionSettling::SelectionSettling(std::function<void(quint64 document)> settled, int settleTime)
    : m_settled(std::move(settled))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(settleTime);
    m_timer.callOnTimeout([this] { m_settled(m_document); });
}

void SelectionSettling::changed(quint64 document)
{
    // A change in another document ends the drag in the first: the latest one counts.
    m_document = document;
    m_timer.start();
}

void SelectionSettling::focused(quint64 document)
{
    if (m_timer.isActive() && document == m_document)
        m_timer.stop();
}

void SelectionSettling::clear()
{
    m_timer.stop();
}
