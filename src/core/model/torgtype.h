/*
 * An organization with its names, registration codes, address, contacts and official person.
 * Equality compares every member, including vOrgID, which is not stored.
 */
#pragma once

#include "model/taddresstype.h"
#include "model/tcontacttype.h"
#include "model/tpersontype.h"

#include <QString>

struct TOrgType
{
    int vOrgID = 0; // not stored
    QString vOrganizationString;
    QString vFullName;
    QString vShortName;
    QString vOwnerShip;
    QString vOGRN;
    QString vINN;
    QString vKPP;
    TAddressType vAddress;
    TContactType vContact;
    TPersonType vOfficialPerson;

    bool operator==(const TOrgType &) const = default;
};
