/*
 * Keeps widgets by object name and resolves description places to them.
 */
#include "dialogs/placemap.h"

#include "model/fieldcatalogue.h"
#include "model/partycatalogue.h"

void PlaceMap::add(QWidget *widget)
{
    Q_ASSERT(widget && !widget->objectName().isEmpty());
    // A second widget with the same name replaces the first; QPointer makes a lookup of a deleted
    // widget return null.
    m_widgets.insert(widget->objectName(), widget);
}

void PlaceMap::addNamedChildren(QWidget *parent)
{
    if (!parent->objectName().isEmpty())
        add(parent);
    // findChildren searches all descendants, not only the direct children.
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty())
            add(child);
    }
}

QWidget *PlaceMap::widgetAt(const DescriptionPlace &place) const
{
    const PartyRole *role = place.role();
    switch (place.kind()) {
    case DescriptionPlace::Kind::Field:
        return find(place.field()->editor);
    case DescriptionPlace::Kind::Party:
        return find(role->box ? role->box : role->button);
    case DescriptionPlace::Kind::PartyEntry:
        // Example: entry 2 of a role with two slot buttons is out of range, so the role's own
        // button is used.
        return find(place.entry() < role->slotButtons.size() ? role->slotButtons.at(place.entry()) : role->button);
    default:
        return nullptr;
    }
}
