#pragma once

#include <QTimer>

#include <functional>

// The office reports every step of a drag and of a selection made with the keys, and
// Writer reports its unchanged selection when its window takes the focus. This turns those
// reports into one per selection the user made: a document's selection counts once no
// further change has come for the settle time; a change that the document's focus
// followed came with the focus and is dropped.
class SelectionSettling
{
public:
    explicit SelectionSettling(std::function<void(quint64 document)> settled, int settleTime = SettleTime);

    void changed(quint64 document);
    void focused(quint64 document);
    // Forgets a change not yet settled (the capture stopped).
    void clear();
    bool waiting() const { return m_timer.isActive(); }

    static constexpr int SettleTime = 250; // milliseconds; a drag reports every 100 or so

private:
    std::function<void(quint64)> m_settled;
    QTimer m_timer;
    quint64 m_document = 0;
};
