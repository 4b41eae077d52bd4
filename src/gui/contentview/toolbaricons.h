#pragma once

#include <QIcon>

// The pictures of the list toolbars, drawn so that no image files are needed.
class ToolbarIcons
{
public:
    enum class Kind { Up, Down, Left, Right, Insert, Minus, LinkCapture, TextCapture, SplitNumber, Search, FillFromDocument };
    static QIcon icon(Kind kind, int size = 32);
    static QPixmap pixmap(Kind kind, int size = 32);
};
