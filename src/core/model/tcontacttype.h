/*
 * The phones and e-mails of one contact, compared member by member, vID included.
 */
#pragma once

#include "model/temailtype.h"
#include "model/tphonetype.h"

#include <QList>

struct TContactType
{
    int vID = 0; // not stored
    QList<TPhoneType> vPhones;
    QList<TEMailType> vEMails;

    bool operator==(const TContactType &) const = default;
};
