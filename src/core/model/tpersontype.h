#pragma once

#include "model/taddresstype.h"
#include "model/tcontacttype.h"

#include <QDate>
#include <QString>

// A null vDocDate is "no date" for a fresh record; the reader gives 0001-01-01
// for a written person without a date, which still counts as a real date.
struct TPersonType
{
    int vAutorID = 0; // not stored
    QString vLastName;
    QString vFirstName;
    QString vFathersName;
    QString vINN;
    QString vDocKind;
    QString vDocNum;
    QString vDocOrg;
    QDate vDocDate;
    QString vRank;
    TAddressType vAddress;
    TContactType vContact;

    bool operator==(const TPersonType &) const = default;
};
