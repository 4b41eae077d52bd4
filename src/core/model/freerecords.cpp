#include "model/freerecords.h"

#include "model/partycatalogue.h"

#include <algorithm>
#include <type_traits>

namespace {

// Every value the record's table names holds what a fresh record holds.
template<typename Record>
bool holdsFreeValues(const Record &record, const QList<PartyField<Record>> &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [&record](const PartyField<Record> &field) {
        return std::visit([&record](auto member) {
            return record.*member == std::remove_cvref_t<decltype(record.*member)>{};
        }, field.member);
    });
}

}

TAddressType GetFreeAddress()
{
    return {};
}

TContactType GetFreeContact()
{
    return {};
}

TPersonType GetFreeAutor()
{
    return {};
}

TOrgType GetFreeOrg()
{
    return {};
}

TIzvType GetFreeIzv()
{
    TIzvType izv;
    izv.vIsIzv = true;
    return izv;
}

bool IsFreeAddress(const TAddressType &a)
{
    return a.vAutorID == 0 && holdsFreeValues(a, AddressFields());
}

bool IsFreeContact(const TContactType &c)
{
    return c.vPhones.isEmpty() && c.vEMails.isEmpty();
}

// Only the null date counts as "no date": a person read from a file with
// 0001-01-01 is a written person, not a free one.
bool IsFreeAutor(const TPersonType &p)
{
    return p.vAutorID == 0 && holdsFreeValues(p, PersonCatalogue().fields) && IsFreeAddress(p.vAddress)
        && IsFreeContact(p.vContact);
}

bool IsFreeOrg(const TOrgType &o)
{
    return holdsFreeValues(o, OrganisationCatalogue().fields) && IsFreeAddress(o.vAddress)
        && IsFreeContact(o.vContact) && IsFreeAutor(o.vOfficialPerson);
}
