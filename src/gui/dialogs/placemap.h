#pragma once

#include "model/descriptionplace.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

// The one map from a place of the description to the widget that shows it. Filled with the
// named editors when the layout creates them; the binding and the access rules look up the
// catalogues' editor names, the findings and the questions their places.
class PlaceMap
{
public:
    void add(QWidget *widget);
    // Every named widget inside parent, parent included when named.
    void addNamedChildren(QWidget *parent);

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return qobject_cast<T *>(m_widgets.value(name).data());
    }
    template<typename T = QWidget>
    T *find(const char *name) const
    {
        return find<T>(QString::fromLatin1(name));
    }

    // A field's editor; a single organisation's box, else its role's button; an entry's own
    // button, else its role's. Null for a row and for a place the window has no widget for.
    QWidget *widgetAt(const DescriptionPlace &place) const;

private:
    QHash<QString, QPointer<QWidget>> m_widgets;
};
