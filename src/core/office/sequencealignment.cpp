#include "office/sequencealignment.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Step
{
    qint64 x = -1;  // the furthest place on the diagonal after the move, before its common run
    int diagonal = 0; // the diagonal it came from
};

// The furthest point reachable on diagonal k with d edits, from the furthest points of
// round d - 1 (previous(k) gives them, -1 where none): a deletion from the first text moves
// right from k - 1, an insertion moves down from k + 1. Forward and backward walks share it.
template<class Previous>
Step stepOnto(qint64 k, qint64 d, qint64 n, qint64 m, const Previous &previous)
{
    Step down;
    if (k < d) {
        const qint64 x = previous(k + 1);
        if (x >= 0 && x - (k + 1) < m)
            down = {x, int(k + 1)};
    }
    Step right;
    if (k > -d) {
        const qint64 x = previous(k - 1);
        if (x >= 0 && x < n)
            right = {x + 1, int(k - 1)};
    }
    return down.x >= right.x ? down : right;
}

struct CommonRun
{
    qint64 first;
    qint64 second;
    qint64 length;
};

// Myers' greedy search with every round's furthest points kept for the way back. With
// wholeSecond false the search ends once the first text is used up, preferring, within a
// few more edits, a script whose last step matches the first text's last character: a
// beginning of a text ends at text both sides show more often than at text of one side.
std::optional<std::vector<CommonRun>> shortestScript(QStringView a, QStringView b, bool wholeSecond, qint64 maxEdits)
{
    constexpr qint64 Slack = 8;
    const qint64 n = a.size();
    const qint64 m = b.size();
    const qint64 limit = std::min(n + m, maxEdits);
    std::vector<qint64> furthest(size_t(2 * limit + 3), -1);
    const auto at = [&](qint64 k) -> qint64 & { return furthest[size_t(k + limit + 1)]; };
    // Round d keeps d + 1 points, for k = -d, -d + 2, ..., d.
    std::vector<qint64> rounds;
    const auto kept = [&](qint64 d, qint64 k) { return rounds[size_t(d * (d + 1) / 2 + (k + d) / 2)]; };
    // The way back from a point of round d to the start, collecting the common runs.
    const auto wayBack = [&](qint64 d, qint64 k, qint64 x) {
        std::vector<CommonRun> runs;
        for (qint64 back = d; back > 0; --back) {
            const Step step = stepOnto(k, back, n, m, [&](qint64 j) { return kept(back - 1, j); });
            if (x > step.x)
                runs.push_back({step.x, step.x - k, x - step.x});
            x = kept(back - 1, step.diagonal);
            k = step.diagonal;
        }
        if (x > 0)
            runs.push_back({0, 0, x});
        std::reverse(runs.begin(), runs.end());
        return runs;
    };
    struct End
    {
        qint64 d;
        qint64 k;
        qint64 x;
    };
    std::optional<End> unmatchedEnd;
    for (qint64 d = 0; d <= limit; ++d) {
        for (qint64 k = -d; k <= d; k += 2) {
            qint64 x = 0;
            if (d > 0) {
                x = stepOnto(k, d, n, m, [&](qint64 j) { return at(j); }).x;
                if (x < 0) {
                    at(k) = -1;
                    continue;
                }
            }
            const qint64 snakeStart = x;
            qint64 y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x < n || (wholeSecond && y < m))
                continue;
            if (wholeSecond || x > snakeStart)
                return wayBack(d, k, x);
            if (!unmatchedEnd)
                unmatchedEnd = End{d, k, x};
        }
        for (qint64 k = -d; k <= d; k += 2)
            rounds.push_back(at(k));
        if (unmatchedEnd && d >= unmatchedEnd->d + Slack)
            break;
    }
    if (unmatchedEnd)
        return wayBack(unmatchedEnd->d, unmatchedEnd->k, unmatchedEnd->x);
    return std::nullopt;
}

qint64 commonPrefix(QStringView a, QStringView b)
{
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return mismatch.first - a.begin();
}

qint64 commonSuffix(QStringView a, QStringView b)
{
    const auto mismatch = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    return mismatch.first - a.rbegin();
}

}

SequenceAlignment::SequenceAlignment(QStringView first, QStringView second)
{
    align(first, second, true);
}

SequenceAlignment SequenceAlignment::ofBeginning(QStringView first, QStringView second)
{
    SequenceAlignment alignment;
    alignment.align(first, second, false);
    return alignment;
}

void SequenceAlignment::align(QStringView first, QStringView second, bool wholeSecond)
{
    const qint64 prefix = commonPrefix(first, second);
    const qint64 suffix = wholeSecond ? commonSuffix(first.mid(prefix), second.mid(prefix)) : 0;
    if (prefix > 0)
        m_runs.append({0, 0, prefix});
    const QStringView a = first.mid(prefix, first.size() - prefix - suffix);
    const QStringView b = second.mid(prefix, second.size() - prefix - suffix);
    if (!a.isEmpty() && !b.isEmpty()) {
        if (const auto runs = shortestScript(a, b, wholeSecond, MaxEdits)) {
            for (const CommonRun &run : *runs)
                m_runs.append({run.first + prefix, run.second + prefix, run.length});
        } else {
            m_exact = false;
            m_runs.append({prefix, prefix, std::min(a.size(), b.size())});
        }
    }
    if (suffix > 0)
        m_runs.append({first.size() - suffix, second.size() - suffix, suffix});
}

qint64 SequenceAlignment::map(const QList<Run> &runs, qint64 count, qint64 Run::*from, qint64 Run::*to)
{
    if (count <= 0)
        return 0;
    // The last run that starts before the count-th character.
    const auto next = std::upper_bound(runs.begin(), runs.end(), count - 1,
                                       [from](qint64 value, const Run &run) { return value < run.*from; });
    if (next == runs.begin())
        return 0;
    const Run &run = *std::prev(next);
    return run.*to + std::min(count - run.*from, run.length);
}

bool SequenceAlignment::matched(const QList<Run> &runs, qint64 index, qint64 Run::*side)
{
    const auto next = std::upper_bound(runs.begin(), runs.end(), index,
                                       [side](qint64 value, const Run &run) { return value < run.*side; });
    if (next == runs.begin())
        return false;
    const Run &run = *std::prev(next);
    return index < run.*side + run.length;
}

bool SequenceAlignment::firstMatched(qint64 index) const
{
    return matched(m_runs, index, &Run::first);
}

bool SequenceAlignment::secondMatched(qint64 index) const
{
    return matched(m_runs, index, &Run::second);
}

qint64 SequenceAlignment::toSecond(qint64 count) const
{
    return map(m_runs, count, &Run::first, &Run::second);
}

qint64 SequenceAlignment::toFirst(qint64 count) const
{
    return map(m_runs, count, &Run::second, &Run::first);
}
