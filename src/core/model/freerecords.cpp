#include "model/freerecords.h"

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
    return a.vAutorID == 0 && a.vCountry.isEmpty() && a.vDistrict.isEmpty() && a.vRegion.isEmpty()
        && a.vSettlement.isEmpty() && a.vStreet.isEmpty() && a.vHouse.isEmpty()
        && a.vBuilding.isEmpty() && a.vFlat.isEmpty() && a.vPostCode.isEmpty()
        && a.vPostBox.isEmpty() && a.vNontypical.isEmpty();
}

bool IsFreeContact(const TContactType &c)
{
    return c.vPhones.isEmpty() && c.vEMails.isEmpty();
}

// Only the null date counts as "no date": a person read from a file with
// 0001-01-01 is a written person, not a free one.
bool IsFreeAutor(const TPersonType &p)
{
    return p.vAutorID == 0 && p.vLastName.isEmpty() && p.vFirstName.isEmpty()
        && p.vFathersName.isEmpty() && p.vINN.isEmpty() && p.vDocKind.isEmpty()
        && p.vDocNum.isEmpty() && p.vDocOrg.isEmpty() && p.vDocDate.isNull()
        && p.vRank.isEmpty() && IsFreeAddress(p.vAddress) && IsFreeContact(p.vContact);
}

bool IsFreeOrg(const TOrgType &o)
{
    return o.vOrganizationString.isEmpty() && o.vFullName.isEmpty() && o.vShortName.isEmpty()
        && o.vOwnerShip.isEmpty() && o.vOGRN.isEmpty() && o.vINN.isEmpty() && o.vKPP.isEmpty()
        && IsFreeAddress(o.vAddress) && IsFreeContact(o.vContact)
        && IsFreeAutor(o.vOfficialPerson);
}
