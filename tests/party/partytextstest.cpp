/*
 * Tests the helpers that turn a person, address, contact list or organisation into display text,
 * and the filter applied to pasted text.
 */
#include "model/partytexts.h"

#include <gtest/gtest.h>

namespace {

TPersonType person(const QString &last, const QString &first, const QString &fathers)
{
    TPersonType p;
    p.vLastName = last;
    p.vFirstName = first;
    p.vFathersName = fathers;
    return p;
}

}

TEST(AutorToShortStr, NameAndInitialsWithTheBlanksKept)
{
    struct Case { TPersonType person; QString expected; };
    // The format is last name, blank, first initial, blank, patronymic initial. An empty part
    // drops only its letter, so an all-empty person gives two blanks.
    const Case cases[] = {
        {person("Петров", "Пётр", "Сергеевич"), "Петров П С"},
        {person("Петров", "", ""), "Петров  "},
        {person("Петров", "Пётр", ""), "Петров П "},
        {person("", "", ""), "  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutorToShortStr(c.person), c.expected) << c.expected.toStdString();
}

TEST(AddressToStr, NonEmptyTextsInOrderWithoutTrailingSeparator)
{
    TAddressType address;
    // An empty address gives an empty string, not bare separators.
    EXPECT_EQ(AddressToStr(address), QString());
    address.vNontypical = "у реки";
    address.vSettlement = "Тверь";
    address.vHouse = "5";
    // Parts come out in a fixed order, not the order they were set: country when present, then
    // settlement, house and the nontypical text.
    EXPECT_EQ(AddressToStr(address), "Тверь, 5, у реки");
    address.vCountry = "Россия";
    address.vNontypical.clear();
    EXPECT_EQ(AddressToStr(address), "Россия, Тверь, 5");
}

TEST(ContactToStr, PhonesThenEMailsWithKindLabels)
{
    TContactType contact;
    EXPECT_EQ(ContactToStr(contact), QString());
    // Phone kinds 0 to 4 each have their own label. E-mails come after all phones, with a space
    // after their colon.
    contact.vPhones = {{1, 0, "12-34"}, {2, 1, "56-78"}};
    EXPECT_EQ(ContactToStr(contact), "раб.тел.:12-34, факс:56-78");
    contact.vPhones = {{1, 2, "1"}, {2, 3, "2"}, {3, 4, "3"}};
    contact.vEMails = {{1, "a@b.ru"}};
    EXPECT_EQ(ContactToStr(contact), "тел/факс:1, дом. тел.:2, сот.тел.:3, e-mail: a@b.ru");
}

TEST(ContactToStr, UnknownPhoneKindIsAPlainPhone)
{
    TContactType contact;
    // Kinds 7 and -1 both fall outside 0..4 and get the generic phone label. PhoneKindName instead
    // returns the number itself for an unknown kind.
    contact.vPhones = {{1, 7, "99"}, {2, -1, "98"}};
    EXPECT_EQ(ContactToStr(contact), "тел.:99, тел.:98");
    EXPECT_EQ(PhoneKindName(7), "7");
    EXPECT_EQ(PhoneKindName(4), "Сотовый");
}

TEST(OrgToText, ShortNameElseFullName)
{
    TOrgType org;
    org.vFullName = "Общество с ограниченной ответственностью";
    EXPECT_EQ(OrgToText(org), org.vFullName);
    org.vShortName = "ООО";
    EXPECT_EQ(OrgToText(org), "ООО");
}

TEST(StripPasteChars, RemovesBreaksTabsAndLatinCapitalZ)
{
    // Tab, CR and LF are removed, and so is capital Z, while lowercase z stays.
    EXPECT_EQ(StripPasteChars(QStringLiteral("A\tZebra\r\n")), "Aebra");
    // U+2029, the paragraph separator, is removed like a line break.
    EXPECT_EQ(StripPasteChars(QStringLiteral("раз\nдва\u2029три zZ")), "раздватри z");
    // Cyrillic "З" looks alike but stays.
    EXPECT_EQ(StripPasteChars(QStringLiteral("Зона")), "Зона");
}
