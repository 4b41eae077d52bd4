#include "dialogs/placemap.h"

void PlaceMap::add(QWidget *widget)
{
    Q_ASSERT(widget && !widget->objectName().isEmpty());
    m_widgets.insert(widget->objectName(), widget);
}

void PlaceMap::addNamedChildren(QWidget *parent)
{
    if (!parent->objectName().isEmpty())
        add(parent);
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty())
            add(child);
    }
}
