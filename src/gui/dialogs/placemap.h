#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

// The one map from a place of the description (its editor's name, as the catalogues and
// the findings give it) to the widget that shows it. Filled when the layout creates the
// editors; the binding, the access rules, the findings and the questions look up here.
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

private:
    QHash<QString, QPointer<QWidget>> m_widgets;
};
