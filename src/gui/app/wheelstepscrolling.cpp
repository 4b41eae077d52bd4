/*
 * Turns each whole wheel notch over the scroll area's viewport into a fixed step of its vertical
 * scroll bar.
 */
#include "app/wheelstepscrolling.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

WheelStepScrolling::WheelStepScrolling(QScrollArea *area, int pixelsPerNotch)
    : QObject(area)
    , m_area(area)
    , m_step(pixelsPerNotch)
{
    area->viewport()->installEventFilter(this);
}

bool WheelStepScrolling::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || watched != m_area->viewport())
        return QObject::eventFilter(watched, event);
    // Qt counts 120 per notch, so 240 with a 20-pixel step scrolls up 40. Smaller touchpad deltas
    // give 0 and fall through to the viewport's default scrolling.
    const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
    if (notches == 0)
        return false;
    QScrollBar *bar = m_area->verticalScrollBar();
    bar->setValue(bar->value() - notches * m_step);
    return true;
}
