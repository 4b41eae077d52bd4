// Reading a date box's text: a day, nothing, or a text that names no day.
#include "model/dateentry.h"

#include <gtest/gtest.h>

TEST(DateEntryTest, TypedTextsGiveADayNothingOrTheTextThatNamesNoDay)
{
    struct Case
    {
        QString shown;
        QDate date;
        bool impossible;
    };
    const Case cases[] = {
        {QStringLiteral("17-05-2013"), QDate(2013, 5, 17), false}, // day first, then month
        {QStringLiteral("10.06.2013"), QDate(2013, 6, 10), false}, // the separator before the first save
        {QStringLiteral("29-02-2012"), QDate(2012, 2, 29), false},
        {QStringLiteral("29-02-2013"), QDate(), true},
        {QStringLiteral("31-02-2013"), QDate(), true},
        {QStringLiteral("00-00-0000"), QDate(), true},
        {QStringLiteral("2013-06-10"), QDate(), true},             // complete, in the file's order
        {QStringLiteral("+1-05-2013"), QDate(), true},             // a sign is no digit
        {QStringLiteral("  -  -    "), QDate(), false},
        {QStringLiteral("  .  .    "), QDate(), false},
        {QString(), QDate(), false},
        {QStringLiteral("1 -06-2013"), QDate(), false},            // still being typed
        {QStringLiteral("17-05-201"), QDate(), false},
    };
    for (const Case &c : cases) {
        const DateEntry entry = DateEntry::fromTyped(c.shown);
        EXPECT_EQ(entry.date(), c.date) << c.shown.toStdString();
        EXPECT_EQ(entry.isImpossible(), c.impossible) << c.shown.toStdString();
        EXPECT_EQ(entry.typed(), c.impossible ? c.shown : QString()) << c.shown.toStdString();
    }
}

TEST(DateEntryTest, ADayThatDoesNotExistIsNoDateButNotNothing)
{
    const DateEntry impossible = DateEntry::fromTyped(QStringLiteral("31-02-2013"));
    EXPECT_TRUE(impossible.isNull());
    EXPECT_NE(impossible, DateEntry());
    EXPECT_NE(impossible, DateEntry::fromTyped(QStringLiteral("30-02-2013")));
    EXPECT_EQ(DateEntry::fromTyped(QStringLiteral("17-05-2013")), DateEntry(QDate(2013, 5, 17)));
    EXPECT_EQ(DateEntry::fromTyped(QStringLiteral("  -  -    ")), DateEntry(QDate()));
}
