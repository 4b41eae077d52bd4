#pragma once

#include "model/taddresstype.h"
#include "model/tcontacttype.h"
#include "model/tizvtype.h"
#include "model/torgtype.h"
#include "model/tpersontype.h"

// Empty ("free") values of the party records and their tests.
TAddressType GetFreeAddress();
TContactType GetFreeContact();
TPersonType GetFreeAutor();
TOrgType GetFreeOrg();
TIzvType GetFreeIzv();

bool IsFreeAddress(const TAddressType &address);
bool IsFreeContact(const TContactType &contact);
bool IsFreeAutor(const TPersonType &person);
bool IsFreeOrg(const TOrgType &org);

// The same tests by the record's type, for code that walks nested records.
inline bool IsFree(const TAddressType &address) { return IsFreeAddress(address); }
inline bool IsFree(const TContactType &contact) { return IsFreeContact(contact); }
inline bool IsFree(const TPersonType &person) { return IsFreeAutor(person); }
