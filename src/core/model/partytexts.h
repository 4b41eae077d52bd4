#pragma once

#include "model/taddresstype.h"
#include "model/tcontacttype.h"
#include "model/torgtype.h"
#include "model/tpersontype.h"

#include <QString>

// One-line summaries of the party records, as the dialogs and the main window show them.

// Last name, blank, first initial, blank, patronymic initial; the blanks stay.
QString AutorToShortStr(const TPersonType &autor);

// The address texts in order, joined by ", ".
QString AddressToStr(const TAddressType &address);

// "раб.тел.:12-34, факс:56-78, e-mail: a@b.ru".
QString ContactToStr(const TContactType &contact);

// Short label of a phone kind in summaries; an unknown kind gives "тел.".
QString PhoneKindShortLabel(int kind);

// Name of a phone kind in the contact dialog; an unknown kind gives its number.
QString PhoneKindName(int kind);
constexpr int PhoneKindCount = 5;

// The short name, or the full name when the short name is empty.
QString OrgToText(const TOrgType &org);

// Name of a notice kind: "Извещение" or "Замечание к качеству".
QString IzvKindName(bool isIzv);

// Pasted text loses every CR, LF, tab and Latin capital "Z".
QString StripPasteChars(const QString &text);
