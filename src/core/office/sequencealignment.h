#pragma once

#include <QList>
#include <QStringView>

// Which characters of two texts correspond: the common runs of the shortest script of
// insertions and deletions between them (Myers' algorithm), after the common beginning
// and end are set aside and long texts are tied together at stretches that occur once in
// each. Between two such ties, texts that differ in more than MaxEdits places (or whose
// search would take more than MaxWork steps) are matched one to one instead, so that the
// cost stays bounded.
class SequenceAlignment
{
public:
    static constexpr qint64 MaxEdits = 2000;
    static constexpr qint64 MaxWork = 50'000'000;

    // Both texts whole.
    SequenceAlignment(QStringView first, QStringView second);

    // How many characters of the second text lie before the place that follows the
    // first `count` characters of the first text, and the other way round.
    qint64 toSecond(qint64 count) const;
    qint64 toFirst(qint64 count) const;

    // Whether a character has a counterpart in the other text.
    bool firstMatched(qint64 index) const;
    bool secondMatched(qint64 index) const;

    // False when the texts differed too much and were matched one to one.
    bool exact() const { return m_exact; }

private:
    struct Run
    {
        qint64 first = 0;
        qint64 second = 0;
        qint64 length = 0;
    };

    void alignPart(QStringView a, QStringView b, qint64 atFirst, qint64 atSecond, bool anchored);
    void addRun(qint64 first, qint64 second, qint64 length);
    static qint64 map(const QList<Run> &runs, qint64 count, qint64 Run::*from, qint64 Run::*to);
    static bool matched(const QList<Run> &runs, qint64 index, qint64 Run::*side);

    QList<Run> m_runs;
    bool m_exact = true;
};
