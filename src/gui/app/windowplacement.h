#pragma once

class QWidget;

// Places a window in the middle of the screen it is on (the primary screen before it is shown),
// whatever its owner window is.
void CentreOnScreen(QWidget *window);
