/*
 * A postal address as plain strings, compared member by member. vAutorID is part of that
 * comparison although it is never stored.
 */
#pragma once

#include <QString>

struct TAddressType
{
    int vAutorID = 0; // owner in the dialogs; not stored
    QString vCountry;
    QString vDistrict;
    QString vRegion;
    QString vSettlement;
    QString vStreet;
    QString vHouse;
    QString vBuilding;
    QString vFlat;
    QString vPostCode;
    QString vPostBox;
    QString vNontypical;

    bool operator==(const TAddressType &) const = default;
};
