#pragma once

#include "model/tsecttype.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// How the rows of one service section become elements of the description.
enum class ServiceWriteRule {
    TitlePage,    // the service row and its rows; always written
    Group,        // the service row and the rows up to the next service row
    OtherList,    // the service row, then the rows of the illustrations or tables list
    UnderHeading, // one element per row under the title row; the title row itself is not written
    Sections      // one Section node per row under the title row
};

enum class ServiceBlock { Service, Main };

// The list whose rows an OtherList section writes after its service row.
enum class ServiceList { Main, Illustrations, Tables };

// One of the 25 fixed rows of the main list.
struct ServiceSection
{
    QString element;
    QString caption;
    bool heading = false;  // a title row
    bool required = false; // its service row, or a heading's entries, must link a file (the caption's "*")
    ServiceBlock block = ServiceBlock::Service;
    ServiceWriteRule rule = ServiceWriteRule::Group;
    ServiceList list = ServiceList::Main;
};

// The catalogue in list order.
const QList<ServiceSection> &ServiceCatalogue();

// The catalogue in the order the error statement examines its groups: the list
// order, with the main text sections moved to just before the appendices.
const QList<const ServiceSection *> &ServiceSectionsInCheckOrder();

// The 25 rows a new description's main list starts with: service rows, the
// headings among them as title rows of level -1.
QList<TSectType> ServiceRows();

// The catalogue row of an element name, or nullptr.
const ServiceSection *ServiceSectionByElement(const QString &element);
// The same for a name as a parser has it (UTF-8), without converting it: asked once an element.
const ServiceSection *ServiceSectionByElement(QByteArrayView element);

// The catalogue row whose caption is the text, or nullptr.
const ServiceSection *ServiceSectionByCaption(const QString &caption);
