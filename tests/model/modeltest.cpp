/*
 * Checks the description model and its helpers. A full test model is copied to show that nested
 * records are copied deeply, and a new description is checked for its start values. Each kind of
 * record is checked for when it counts as free, meaning nothing filled, and which of its ids count
 * towards that. Small helpers are checked for how they turn variants and names into text and for
 * renumbering a table's id column. The service catalogue's rows and the value lists' sizes are
 * compared with fixed expectations.
 */
#include "model/freerecords.h"
#include "model/modelhelpers.h"
#include "model/servicecatalogue.h"
#include "model/termodeltype.h"
#include "model/valuelists.h"
#include "testsupport.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

TEST(ModelRecords, CopyIsDeep)
{
    TERModelType model = TestSupport::fullModel();
    // The copy is taken before the edits, so it must keep the phone and street that fullModel set;
    // fullModel has to provide at least one phone for vPhones[0].
    const TOrgType before = model.vOrgZ;
    model.vOrgZ.vShortName = QStringLiteral("изменено");
    model.vOrgZ.vContact.vPhones[0].vNumber = QStringLiteral("0");
    model.vOrgZ.vOfficialPerson.vAddress.vStreet = QStringLiteral("другая");
    EXPECT_NE(before.vShortName, model.vOrgZ.vShortName);
    EXPECT_NE(before.vContact.vPhones[0].vNumber, QStringLiteral("0"));
    EXPECT_EQ(before.vOfficialPerson.vAddress.vStreet, QStringLiteral("ул. Ленина"));
}

TEST(ModelRecords, NewDescriptionStartValues)
{
    const TERModelType model;
    EXPECT_EQ(model.vTechVer, 4);
    EXPECT_EQ(model.vSec, 0);
    EXPECT_FALSE(model.vCatalog);
    EXPECT_TRUE(model.vInvNumDat.isNull());
    EXPECT_TRUE(IsFreeOrg(model.vOrgZ));
}

TEST(FreeRecords, OrgStopsBeingFreeOnAnyFilledPart)
{
    EXPECT_TRUE(IsFreeOrg(GetFreeOrg()));
    // Each edit fills exactly one part of a fresh free org, so any single filled part must be
    // enough to stop it being free.
    const std::vector<std::function<void(TOrgType &)>> edits = {
        [](TOrgType &o) { o.vShortName = QStringLiteral("ГК"); },
        [](TOrgType &o) { o.vContact.vPhones.append({0, 1, QStringLiteral("123")}); },
        [](TOrgType &o) { o.vOfficialPerson.vLastName = QStringLiteral("Петров"); },
        [](TOrgType &o) { o.vAddress.vHouse = QStringLiteral("1"); },
        [](TOrgType &o) { o.vKPP = QStringLiteral("1"); },
    };
    for (const auto &edit : edits) {
        TOrgType org = GetFreeOrg();
        edit(org);
        EXPECT_FALSE(IsFreeOrg(org));
    }
    // vOrgID is left out of the free check, so setting it alone keeps the org free.
    TOrgType withId = GetFreeOrg();
    withId.vOrgID = 5;
    EXPECT_TRUE(IsFreeOrg(withId)) << "the dialog id is not examined";
}

TEST(FreeRecords, PersonDates)
{
    TPersonType person = GetFreeAutor();
    EXPECT_TRUE(IsFreeAutor(person));
    person.vDocDate = QDate(1, 1, 1);
    EXPECT_FALSE(IsFreeAutor(person)) << "0001-01-01 is a real date; only the null date is none";
    // A person's id, unlike an org's, does count: setting vAutorID alone makes the person no
    // longer free.
    TPersonType withId = GetFreeAutor();
    withId.vAutorID = 2;
    EXPECT_FALSE(IsFreeAutor(withId));
}

TEST(FreeRecords, ContactAndAddressAndNotice)
{
    TContactType contact = GetFreeContact();
    // A contact's vID is ignored by the free check, while any e-mail entry makes it filled.
    contact.vID = 9;
    EXPECT_TRUE(IsFreeContact(contact));
    contact.vEMails.append({1, QStringLiteral("a@b.ru")});
    EXPECT_FALSE(IsFreeContact(contact));

    TAddressType address = GetFreeAddress();
    EXPECT_TRUE(IsFreeAddress(address));
    // For addresses, vAutorID alone is enough to count as filled.
    address.vAutorID = 1;
    EXPECT_FALSE(IsFreeAddress(address));

    EXPECT_TRUE(GetFreeIzv().vIsIzv);
    EXPECT_TRUE(GetFreeIzv().vText.isEmpty());
}

TEST(ModelHelpers, IntVariantText)
{
    EXPECT_EQ(IntVariantText(QVariant(3)), QStringLiteral("3"));
    EXPECT_EQ(IntVariantText(QVariant(-1)), QStringLiteral("-1"));
    // Only a variant holding an int gives its number; a numeric string, a null variant and a
    // qint64 all give "0".
    EXPECT_EQ(IntVariantText(QVariant(QStringLiteral("7"))), QStringLiteral("0"));
    EXPECT_EQ(IntVariantText(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(IntVariantText(QVariant(qint64(5))), QStringLiteral("0"));
}

TEST(ModelHelpers, InitialOf)
{
    EXPECT_EQ(InitialOf(QStringLiteral("Иванов")), QStringLiteral("И"));
    EXPECT_EQ(InitialOf(QString()), QString());
}

TEST(ModelHelpers, RenumberIDs)
{
    QStandardItemModel table(0, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
    RenumberIDs(table); // empty: nothing happens
    EXPECT_EQ(table.rowCount(), 0);
    // Two equal ids and a negative one, stored as ints in column 0, must come out as 1, 2 and 3 in
    // row order.
    for (int id : {7, 7, -3}) {
        table.appendRow({new QStandardItem(QString::number(id)), new QStandardItem(QStringLiteral("x"))});
        table.setData(table.index(table.rowCount() - 1, 0), id);
    }
    RenumberIDs(table);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.data(table.index(row, 0)).toInt(), row + 1);
}

TEST(ServiceCatalogue, TwentyFiveRowsWithHeadingsAndRequiredMarks)
{
    const auto &catalogue = ServiceCatalogue();
    QStringList elements;
    for (const ServiceSection &section : catalogue)
        elements << section.element;
    // The elements must be exactly these 25, in this order.
    EXPECT_EQ(elements, QStringList({"TitlePage", "Performers", "Review", "Content", "IllustrationList", "TableList",
                                     "TextAppList", "GraphicAppList", "SourceDocuments", "DigitalProducts",
                                     "MachineReadableVerContent", "AbbreviationsList", "Introduction", "Sections",
                                     "Conclusion", "SourceList", "MetrologicalExpertise", "PatentResearch", "CostWork",
                                     "ActsCopies", "Critique", "MinutesReviewReport", "TaskCopy", "TextApp", "GraphicApp"}));
    int headings = 0;
    for (const ServiceSection &section : catalogue) {
        // Adding the bool counts heading rows; exactly 5 are expected.
        headings += section.heading;
        // A required section is marked by an asterisk.
        EXPECT_EQ(section.required, section.caption.endsWith(QLatin1Char('*'))) << section.element.toStdString();
    }
    EXPECT_EQ(headings, 5);
    // Looking up by element and then by caption gives back the same section; an unknown element
    // gives nullptr rather than a section.
    EXPECT_EQ(ServiceSectionByElement(QStringLiteral("Review"))->caption, QStringLiteral("Реферат*"));
    EXPECT_EQ(ServiceSectionByCaption(QStringLiteral("Реферат*"))->element, QStringLiteral("Review"));
    EXPECT_EQ(ServiceSectionByElement(QStringLiteral("Nothing")), nullptr);

    EXPECT_EQ(ServiceRows(), TestSupport::serviceRows());
}

TEST(ValueLists, Sizes)
{
    EXPECT_EQ(ValueLists::secrecy().size(), 3);
    EXPECT_EQ(ValueLists::completeness().size(), 5);
    EXPECT_EQ(ValueLists::technolStageVer().size(), 9);
    EXPECT_EQ(ValueLists::technolOper().size(), 4);
    // at(7) needs at least eight entries, and the text is compared exactly as it is spelled in the
    // list.
    EXPECT_EQ(ValueLists::storageUnitKinds().at(7), QStringLiteral("Еденица хранения"));
    EXPECT_EQ(ValueLists::noticeKinds().size(), 2);
}
