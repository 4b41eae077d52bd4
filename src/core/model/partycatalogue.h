#pragma once

#include "model/fieldcatalogue.h"
#include "model/termodeltype.h"

#include <QDate>
#include <QList>
#include <QString>

#include <variant>

// How a value of a party record is written and read.
enum class PartyValueKind {
    Text,         // cut to 1024 characters when written
    WholeText,    // written whole (telephone numbers, e-mail addresses)
    DocumentDate, // "yyyy-mm-dd"; no date is written, and an empty one read, as 0001-01-01
    Number        // decimal text; a missing attribute leaves 0
};

template<typename Record>
using PartyMember = std::variant<QString Record::*, QDate Record::*, int Record::*>;

// One value of a party record: where it lies under the record's element, the
// member that holds it, whether the writer asks for it and the statement
// reports it and under which caption, and where the record's dialog and the
// authors' working table keep it.
template<typename Record>
struct PartyField
{
    const char *child = nullptr;     // element under the record's own; null: the record's element
    const char *attribute = nullptr; // null: the element's text
    PartyMember<Record> member{};
    PartyValueKind kind = PartyValueKind::Text;
    FieldPresence presence = FieldPresence::Optional; // Always, Optional or Required
    StatementCheck check = StatementCheck::Never;     // Never or Always
    QString caption{};               // follows the party's prefix in the question and the finding
    const char *editor = nullptr;    // its box in the record's dialog
    QString label{};                 // the label of that box
    QString dialogCaption{};         // named by the dialog's own question
    const char *column = nullptr;    // its column in the authors' working table
    QString columnTitle{};           // that column's title; empty: a hidden column
};

// Whether a record nested in a party is written and checked when it is free.
enum class PartPresence { Always, OmittedWhenFree };

template<typename Record, typename Part>
struct PartyPart
{
    const char *element = nullptr;
    Part Record::*member = nullptr;
    PartPresence presence = PartPresence::Always;
    QString caption{}; // added to the party's prefix for the nested record's captions
};

struct OrganisationRecord
{
    QList<PartyField<TOrgType>> fields;
    PartyPart<TOrgType, TAddressType> address;
    PartyPart<TOrgType, TContactType> contact;
    PartyPart<TOrgType, TPersonType> officialPerson;
};

struct PersonRecord
{
    QList<PartyField<TPersonType>> fields;
    PartyPart<TPersonType, TAddressType> address;
    PartyPart<TPersonType, TContactType> contact;
};

// Telephones and e-mail addresses, one element each under the contact's element.
struct ContactRecord
{
    const char *phoneElement = nullptr;
    QList<PartyField<TPhoneType>> phoneFields;
    const char *emailElement = nullptr;
    QList<PartyField<TEMailType>> emailFields;
};

// How a role's element is written and checked.
enum class RolePresence {
    Always,          // one organisation, written and checked even when free
    OmittedWhenFree, // one organisation, left out and not checked when free
    Repeated,        // a list, one element an entry
    AtLeastOne       // a list that needs an entry: asked for and reported when empty
};

using RoleMember = std::variant<TOrgType TERModelType::*, QList<TOrgType> TERModelType::*,
                                QList<TPersonType> TERModelType::*>;

// One party role of the description: its element, the member that holds it,
// the caption its questions and findings start with, and the main window's
// box and buttons that show and open it.
struct PartyRole
{
    const char *element = nullptr;
    RoleMember member{};
    RolePresence presence = RolePresence::Always;
    QString caption{};                      // a list's entries add their index, counted from 0
    const char *box = nullptr;              // the box that shows a single organisation
    const char *button = nullptr;           // the button that opens the role's dialog
    QList<const char *> slotButtons{};      // buttons of the first entries of a list, in order
    QString missingQuestion{};              // the writer's question for an empty AtLeastOne list
    QString missingFinding{};               // the statement's finding for it

    QString entryCaption(qsizetype entry) const;
};

// The roles in the order of the file; the writer asks, and the statement
// reports, in this order.
const QList<PartyRole> &PartyCatalogue();

const OrganisationRecord &OrganisationCatalogue();
const PersonRecord &PersonCatalogue();
const QList<PartyField<TAddressType>> &AddressFields();
const ContactRecord &ContactCatalogue();
