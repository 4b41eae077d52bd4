/*
 * Builds the one-line texts that dialogs and the main window show for party records, phone kinds
 * and notice kinds, and strips line breaks and some other characters from pasted text. Address
 * summaries follow the order of AddressFields, and address and contact summaries share one joiner.
 */
#include "model/partytexts.h"

#include "model/modelhelpers.h"
#include "model/partycatalogue.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Items are joined by ", "; a trailing separator is dropped.
QString joinItems(const QStringList &items)
{
    // Each item gets ", " after it, so a non-empty result always ends in a blank and loses its
    // last two characters: {"a", "b"} gives "a, b, ", then "a, b". An empty list gives empty text.
    QString result;
    for (const QString &item : items)
        result += item + QStringLiteral(", ");
    if (result.endsWith(QLatin1Char(' ')))
        result.chop(2);
    return result;
}

}

QString AutorToShortStr(const TPersonType &autor)
{
    // Empty names still leave their blanks: with no patronymic, "Иванов" and "Пётр" give "Иванов П
    // ".
    return autor.vLastName + QLatin1Char(' ') + InitialOf(autor.vFirstName) + QLatin1Char(' ')
        + InitialOf(autor.vFathersName);
}

QString AddressToStr(const TAddressType &a)
{
    QStringList items;
    for (const PartyField<TAddressType> &field : AddressFields()) {
        const QString &text = a.*std::get<QString TAddressType::*>(field.member);
        // Empty parts are skipped, so no ", ," appears.
        if (!text.isEmpty())
            items << text;
    }
    return joinItems(items);
}

QString ContactToStr(const TContactType &contact)
{
    QStringList items;
    for (const TPhoneType &phone : contact.vPhones)
        items << PhoneKindShortLabel(phone.vKind) + QLatin1Char(':') + phone.vNumber;
    for (const TEMailType &email : contact.vEMails)
        items << QStringLiteral("e-mail: ") + email.vEMail;
    return joinItems(items);
}

QString PhoneKindShortLabel(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("раб.тел.");
    case 1: return QStringLiteral("факс");
    case 2: return QStringLiteral("тел/факс");
    case 3: return QStringLiteral("дом. тел.");
    case 4: return QStringLiteral("сот.тел.");
    default: return QStringLiteral("тел.");
    }
}

QString PhoneKindName(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Рабочий");
    case 1: return QStringLiteral("Факс");
    case 2: return QStringLiteral("Тел/Факс");
    case 3: return QStringLiteral("Домашний");
    case 4: return QStringLiteral("Сотовый");
    default: return QString::number(kind);
    }
}

QString OrgToText(const TOrgType &org)
{
    return org.vShortName.isEmpty() ? org.vFullName : org.vShortName;
}

QString IzvKindName(bool isIzv)
{
    return isIzv ? QStringLiteral("Извещение") : QStringLiteral("Замечание к качеству");
}

QString StripPasteChars(const QString &text)
{
    QString result = text;
    // Besides CR, LF, tab and "Z", the Unicode line and paragraph separators U+2028 and U+2029 are
    // removed too.
    result.remove(QRegularExpression(QStringLiteral("[\\r\\n\\tZ\\x{2029}\\x{2028}]")));
    return result;
}
