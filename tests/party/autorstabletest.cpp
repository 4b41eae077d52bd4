/*
 * Tests AutorsTable, which keeps a list of persons in step with three in-memory tables: author
 * rows keyed 1..n, and phone and e-mail rows tied to an author by autor_id. SetAutors binds the
 * table to the caller's list, so later appends, edits and deletes show up in that list. The list
 * holds persons without table keys, and GetAutorByIndex hands them back with the row key filled
 * in.
 */
#include "model/autorstable.h"
#include "model/freerecords.h"

#include <gtest/gtest.h>

namespace {

// Gives each person distinct names and settlement and a fixed date. It also adds the requested
// number of phones (kind i % 5) and e-mails, each text carrying the last name so rows can be told
// apart.
TPersonType autor(const QString &last, int phones = 0, int emails = 0)
{
    TPersonType p;
    p.vLastName = last;
    p.vFirstName = last + "ий";
    p.vDocDate = QDate(2001, 2, 3);
    p.vAddress.vSettlement = last + "ск";
    for (int i = 1; i <= phones; ++i)
        p.vContact.vPhones.append({i, i % 5, last + QString::number(i)});
    for (int i = 1; i <= emails; ++i)
        p.vContact.vEMails.append({i, last + QString::number(i) + "@x.ru"});
    return p;
}

QList<QVariant> column(const MemoryTable &table, const QString &name)
{
    QList<QVariant> values;
    for (int row = 0; row < table.rowCount(); ++row)
        values << table.value(row, name);
    return values;
}

class AutorsTableTest : public testing::Test
{
protected:
    // Fixture totals: 2 + 1 + 0 = 3 phones and 1 + 2 + 1 = 4 e-mails.
    QList<TPersonType> autors = {autor("Первов", 2, 1), autor("Вторый", 1, 2), autor("Третьев", 0, 1)};
    AutorsTable table;
};

}

TEST_F(AutorsTableTest, RebuildKeepsEveryPersonAndKeysRowsOneToN)
{
    table.SetAutors(autors);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(column(table.mdtAutors, "ID"), (QList<QVariant>{1, 2, 3}));
    EXPECT_EQ(column(table.mdtAutors, "autor_id"), (QList<QVariant>{1, 2, 3}));
    EXPECT_EQ(table.mdtPhones.rowCount(), 3);
    EXPECT_EQ(table.mdtEMails.rowCount(), 4);
    for (int i = 0; i < 3; ++i) {
        TPersonType back;
        ASSERT_TRUE(table.GetAutorByIndex(i, back));
        // The read-back person carries its key both in the person and in its address. Zeroing the
        // two keys must give exactly the stored person.
        EXPECT_EQ(back.vAutorID, i + 1);
        EXPECT_EQ(back.vAddress.vAutorID, i + 1);
        back.vAutorID = 0;
        back.vAddress.vAutorID = 0;
        EXPECT_EQ(back, autors[i]) << i;
    }
    // The first name is the last name plus a suffix, so its initial is the last name's first
    // letter. The empty patronymic leaves a trailing blank.
    EXPECT_EQ(table.GetShortNameByIndex(1), "Вторый В ");
    EXPECT_EQ(table.GetMaxAutorID(), 3);
}

TEST_F(AutorsTableTest, DeletingTheSecondRemovesExactlyItAndItsPhonesAndEMails)
{
    table.SetAutors(autors);
    const QList<TPersonType> before = autors;
    // Removing index 1 drops one phone and two e-mails, leaving 3 - 1 = 2 and 4 - 2 = 2, and the
    // remaining rows are renumbered.
    table.DeleteAutor(1);
    EXPECT_EQ(autors, (QList<TPersonType>{before[0], before[2]}));
    EXPECT_EQ(column(table.mdtAutors, "ID"), (QList<QVariant>{1, 2}));
    EXPECT_FALSE(column(table.mdtPhones, "autor_id").contains(2));
    EXPECT_FALSE(column(table.mdtEMails, "autor_id").contains(2));
    EXPECT_EQ(table.mdtPhones.rowCount(), 2);
    EXPECT_EQ(table.mdtEMails.rowCount(), 2);
    TPersonType third;
    table.GetAutorByIndex(1, third);
    // The third person's contacts must follow it to its new index 1.
    EXPECT_EQ(third.vContact, before[2].vContact);
}

TEST_F(AutorsTableTest, ChangingAPersonReplacesItsPhonesOnlyAndTheListElement)
{
    table.SetAutors(autors);
    TPersonType changed = autor("Новиков", 1, 0);
    // The new person has one phone and no e-mails and replaces the first person's two phones: 3 -
    // 2 + 1 = 2.
    table.SetAutorByIndex(0, changed);
    EXPECT_EQ(autors[0], changed);
    EXPECT_EQ(table.mdtPhones.rowCount(), 2);
    TPersonType second;
    table.GetAutorByIndex(1, second);
    EXPECT_EQ(second.vContact, autors[1].vContact);
}

TEST_F(AutorsTableTest, NewKeysFollowTheLargestKeyOfRowsAndPhones)
{
    table.SetAutors(autors);
    // Deleting the higher index first leaves the first author, whose row and phones keep key 1.
    table.DeleteAutor(2);
    table.DeleteAutor(1);
    // The first author's phones still carry key 1, so the next key is 2.
    table.AppendAutor(autor("Четвёртов", 1));
    EXPECT_EQ(column(table.mdtAutors, "autor_id"), (QList<QVariant>{1, 2}));
    EXPECT_EQ(column(table.mdtAutors, "ID"), (QList<QVariant>{1, 2}));
    EXPECT_EQ(autors.size(), 2);
    EXPECT_EQ(autors[1].vLastName, "Четвёртов");
}

TEST_F(AutorsTableTest, ADescriptionWithoutAuthorsEmptiesTheTable)
{
    table.SetAutors(autors);
    QList<TPersonType> none;
    // Rebinding to an empty list clears all three tables. The append afterwards goes to that new
    // list, not the fixture's list.
    table.SetAutors(none);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.mdtPhones.rowCount(), 0);
    EXPECT_EQ(table.mdtEMails.rowCount(), 0);
    EXPECT_EQ(table.GetMaxAutorID(), 0);
    table.AppendAutor(autor("Один"));
    EXPECT_EQ(none.size(), 1);
    EXPECT_EQ(autors.size(), 3);
}

TEST_F(AutorsTableTest, TheDescriptionKeepsPersonsWithoutTableKeys)
{
    table.SetAutors(autors);
    TPersonType withKey;
    table.GetAutorByIndex(0, withKey);
    // A free address with the person's key set is stored. The list must get it back without keys
    // and still counted as free.
    withKey.vAddress = GetFreeAddress();
    withKey.vAddress.vAutorID = withKey.vAutorID;
    table.SetAutorByIndex(0, withKey);
    EXPECT_EQ(autors[0].vAutorID, 0);
    EXPECT_TRUE(IsFreeAddress(autors[0].vAddress));
}

TEST_F(AutorsTableTest, IndexesOutsideTheTableDoNothing)
{
    table.SetAutors(autors);
    TPersonType p;
    EXPECT_FALSE(table.GetAutorByIndex(3, p));
    EXPECT_FALSE(table.GetAutorByIndex(-1, p));
    // Out-of-range set and delete must leave both the list and the rows unchanged.
    table.SetAutorByIndex(3, autor("Лишний"));
    table.DeleteAutor(-1);
    EXPECT_EQ(autors.size(), 3);
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.GetShortNameByIndex(5), QString());
}
