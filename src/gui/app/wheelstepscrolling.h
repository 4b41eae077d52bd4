#pragma once

#include <QObject>

class QScrollArea;

// A scroll area whose wheel moves a fixed number of pixels per notch, so that
// long forms scroll by a line of boxes whatever the desktop's wheel setting.
class WheelStepScrolling : public QObject
{
public:
    WheelStepScrolling(QScrollArea *area, int pixelsPerNotch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *m_area;
    int m_step;
};
