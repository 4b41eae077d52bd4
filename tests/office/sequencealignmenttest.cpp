// Matching the characters two texts share.
#include "office/sequencealignment.h"

#include <QString>

#include <gtest/gtest.h>

TEST(SequenceAlignmentTest, SharedCharactersMatchAroundTextOfOneSide)
{
    // Word's "да" only, the office's "1" only.
    const SequenceAlignment alignment(u"абвдаге", u"абв1ге");
    EXPECT_TRUE(alignment.exact());
    EXPECT_EQ(alignment.toSecond(3), 3);
    EXPECT_EQ(alignment.toSecond(5), 3); // after "да": still after "в"
    EXPECT_EQ(alignment.toSecond(6), 5); // after "г", past the "1"
    EXPECT_EQ(alignment.toFirst(4), 3);
    EXPECT_EQ(alignment.toFirst(5), 6);
    EXPECT_TRUE(alignment.firstMatched(2));
    EXPECT_FALSE(alignment.firstMatched(3));
    EXPECT_FALSE(alignment.secondMatched(3));
    EXPECT_TRUE(alignment.secondMatched(4));
    EXPECT_EQ(alignment.toSecond(0), 0);
    EXPECT_EQ(alignment.toSecond(100), 6);
}

TEST(SequenceAlignmentTest, TextsFarApartAreMatchedOneToOneBetweenTheirSharedEnds)
{
    QString first(6000, QLatin1Char('x'));
    QString second(6000, QLatin1Char('y'));
    first = QStringLiteral("начало") + first + QStringLiteral("конец");
    second = QStringLiteral("начало") + second + QStringLiteral("конец");
    const SequenceAlignment alignment(first, second);
    EXPECT_FALSE(alignment.exact());
    EXPECT_EQ(alignment.toSecond(6), 6);
    EXPECT_EQ(alignment.toSecond(106), 106);
    EXPECT_EQ(alignment.toSecond(first.size() - 2), second.size() - 2);
}

TEST(SequenceAlignmentTest, ABlockOnlyOneTextHasCostsNoMoreThanItsLength)
{
    // A long text shared by both, with a block far longer than MaxEdits that only the
    // first has near its start and single-character differences after it.
    QString shared;
    for (int i = 0; i < 3000; ++i)
        shared += QString::number(i * 7919 % 10007) + QLatin1Char(i % 3 ? 'a' : 'b');
    const QString block = QString(5000, QLatin1Char('x'));
    const QString first = QStringLiteral("начало") + block + shared;
    ASSERT_GT(shared.size(), 12000);
    QString second = QStringLiteral("начало") + shared;
    second[6 + 3000] = QLatin1Char('#');
    second.insert(6 + 9000, QLatin1Char('#'));
    const SequenceAlignment alignment(first, second);
    EXPECT_TRUE(alignment.exact());
    const qint64 sharedAt = 6 + block.size();
    EXPECT_EQ(alignment.toSecond(sharedAt), 6); // the block lies between "начало" and the shared text
    EXPECT_EQ(alignment.toSecond(sharedAt + 100), 106);
    EXPECT_EQ(alignment.toSecond(sharedAt + 6000), 6006);
    EXPECT_EQ(alignment.toSecond(sharedAt + 12000), 12007); // past the inserted '#'
    EXPECT_FALSE(alignment.firstMatched(sharedAt + 3000)); // the changed character
    EXPECT_EQ(alignment.toFirst(106), sharedAt + 100);
}
