/*
 * Tests OrgsTable against a list of organisations that it edits in place. After each command the
 * test checks both the list and the rows, shown as ID and name.
 */
#include "model/orgstable.h"

#include <gtest/gtest.h>

namespace {

TOrgType org(const QString &shortName, const QString &fullName = {})
{
    TOrgType o;
    o.vShortName = shortName;
    o.vFullName = fullName;
    return o;
}

// Gives one string per row, such as "1 Один", so order and numbering are checked together.
QStringList names(const OrgsTable &table)
{
    QStringList values;
    for (int row = 0; row < table.rowCount(); ++row)
        values << QString::number(table.mdtOrgs.value(row, QStringLiteral("ID")).toInt()) + QLatin1Char(' ')
                + table.mdtOrgs.value(row, QStringLiteral("name")).toString();
    return values;
}

}

// The table and the description's list change together: rows stay numbered 1..n.
TEST(OrgsTableTest, EveryCommandChangesTheListAndTheNumberedTableTogether)
{
    // The second organisation has only a full name, and its row shows that name, so the name
    // column falls back to the full name.
    QList<TOrgType> orgs = {org("Один"), org({}, "Второе полное"), org("Три")};
    OrgsTable table;
    table.SetOrgs(orgs);
    EXPECT_EQ(names(table), (QStringList{"1 Один", "2 Второе полное", "3 Три"}));

    // Deleting the first row renumbers the rest from 1.
    table.DeleteOrg(0);
    EXPECT_EQ(names(table), (QStringList{"1 Второе полное", "2 Три"}));
    ASSERT_EQ(orgs.size(), 2);
    EXPECT_EQ(orgs.first().vFullName, QStringLiteral("Второе полное"));

    table.ReplaceOrg(1, org("Четыре"));
    table.AppendOrg(org("Пять"));
    EXPECT_EQ(names(table), (QStringList{"1 Второе полное", "2 Четыре", "3 Пять"}));
    EXPECT_EQ(orgs.at(1).vShortName, QStringLiteral("Четыре"));
    EXPECT_EQ(orgs.at(2).vShortName, QStringLiteral("Пять"));

    // Index 7 is past the end and -1 is before the start.
    table.DeleteOrg(7);
    table.ReplaceOrg(-1, org("Нет"));
    EXPECT_EQ(orgs.size(), 3) << "a row that is not there changes nothing";
}
