#include "office/sequencealignment.h"

#include <QHash>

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

// Myers' greedy search with every round's furthest points kept for the way back.
std::optional<std::vector<CommonRun>> shortestScript(QStringView a, QStringView b, qint64 maxEdits, qint64 maxWork)
{
    qint64 work = 0;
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
            work += 1 + x - snakeStart;
            if (x == n && y == m)
                return wayBack(d, k, x);
        }
        for (qint64 k = -d; k <= d; k += 2)
            rounds.push_back(at(k));
        if (work > maxWork)
            break;
    }
    return std::nullopt;
}

// Windows of this many characters that occur once in each text tie long texts together
// before the edit script is searched between them: a block only one side has (a table the
// office leaves out) then costs no more than its own length.
constexpr qint64 AnchorWindow = 24;
constexpr qint64 DirectSearchLimit = 4096;

// Calls visit(hash, start) for every window of the text, with a rolling hash.
template<class Visit>
void eachWindow(QStringView text, const Visit &visit)
{
    constexpr quint64 Base = 1000003;
    quint64 power = 1;
    for (qint64 i = 1; i < AnchorWindow; ++i)
        power *= Base;
    quint64 hash = 0;
    for (qint64 i = 0; i < text.size(); ++i) {
        if (i >= AnchorWindow)
            hash -= power * text[i - AnchorWindow].unicode();
        hash = hash * Base + text[i].unicode();
        if (i + 1 >= AnchorWindow)
            visit(hash, i + 1 - AnchorWindow);
    }
}

// Common runs made of windows unique in both texts, in the order both texts have them (the
// longest such chain), overlapping windows joined. Only every stride-th window of the
// first text is a candidate, so that a long text costs lookups, not a table of them all.
std::vector<CommonRun> uniqueAnchors(QStringView a, QStringView b)
{
    if (a.size() < AnchorWindow || b.size() < AnchorWindow)
        return {};
    struct Window
    {
        qint64 atA = -1;
        qint64 atB = -1;
        int inA = 0;
        int inB = 0;
    };
    const qint64 stride = std::max<qint64>(1, a.size() / 65536);
    QHash<quint64, Window> windows;
    windows.reserve(a.size() / stride + 1);
    eachWindow(a, [&](quint64 hash, qint64 at) {
        if (at % stride == 0)
            windows[hash].atA = at;
    });
    eachWindow(a, [&](quint64 hash, qint64) {
        if (const auto found = windows.find(hash); found != windows.end())
            ++found->inA;
    });
    eachWindow(b, [&](quint64 hash, qint64 at) {
        if (const auto found = windows.find(hash); found != windows.end()) {
            ++found->inB;
            found->atB = at;
        }
    });
    std::vector<std::pair<qint64, qint64>> pairs;
    for (const Window &window : std::as_const(windows)) {
        if (window.inA == 1 && window.inB == 1 && a.mid(window.atA, AnchorWindow) == b.mid(window.atB, AnchorWindow))
            pairs.emplace_back(window.atA, window.atB);
    }
    std::sort(pairs.begin(), pairs.end());
    // The longest chain rising in b as well (patience sorting).
    std::vector<size_t> tails;
    std::vector<qint64> previous(pairs.size(), -1);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), pairs[i].second,
                                            [&](size_t tail, qint64 value) { return pairs[tail].second < value; });
        if (place != tails.begin())
            previous[i] = qint64(*std::prev(place));
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    std::vector<std::pair<qint64, qint64>> chain;
    for (qint64 i = tails.empty() ? -1 : qint64(tails.back()); i >= 0; i = previous[size_t(i)])
        chain.push_back(pairs[size_t(i)]);
    std::reverse(chain.begin(), chain.end());
    std::vector<CommonRun> runs;
    for (const auto &[atA, atB] : chain) {
        if (!runs.empty()) {
            CommonRun &last = runs.back();
            if (atA - last.first == atB - last.second && atA <= last.first + last.length) {
                last.length = atA + AnchorWindow - last.first;
                continue;
            }
            if (atA < last.first + last.length || atB < last.second + last.length)
                continue;
        }
        runs.push_back({atA, atB, AnchorWindow});
    }
    return runs;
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
    alignPart(first, second, 0, 0, true);
}

// A part of both texts starting at (atFirst, atSecond): its common beginning and end set
// aside, long ones tied by unique windows, the shortest edit script searched between.
void SequenceAlignment::alignPart(QStringView a, QStringView b, qint64 atFirst, qint64 atSecond, bool anchored)
{
    const qint64 prefix = commonPrefix(a, b);
    const qint64 suffix = commonSuffix(a.mid(prefix), b.mid(prefix));
    addRun(atFirst, atSecond, prefix);
    const QStringView middleA = a.mid(prefix, a.size() - prefix - suffix);
    const QStringView middleB = b.mid(prefix, b.size() - prefix - suffix);
    atFirst += prefix;
    atSecond += prefix;
    if (!middleA.isEmpty() && !middleB.isEmpty()) {
        const std::vector<CommonRun> anchors = anchored && middleA.size() + middleB.size() > DirectSearchLimit
            ? uniqueAnchors(middleA, middleB) : std::vector<CommonRun>();
        if (!anchors.empty()) {
            qint64 endA = 0;
            qint64 endB = 0;
            for (const CommonRun &anchor : anchors) {
                alignPart(middleA.mid(endA, anchor.first - endA), middleB.mid(endB, anchor.second - endB),
                          atFirst + endA, atSecond + endB, false);
                addRun(atFirst + anchor.first, atSecond + anchor.second, anchor.length);
                endA = anchor.first + anchor.length;
                endB = anchor.second + anchor.length;
            }
            alignPart(middleA.mid(endA), middleB.mid(endB), atFirst + endA, atSecond + endB, false);
        } else if (const auto runs = shortestScript(middleA, middleB, MaxEdits, MaxWork)) {
            for (const CommonRun &run : *runs)
                addRun(atFirst + run.first, atSecond + run.second, run.length);
        } else {
            m_exact = false;
            addRun(atFirst, atSecond, std::min(middleA.size(), middleB.size()));
        }
    }
    addRun(atFirst + middleA.size(), atSecond + middleB.size(), suffix);
}

void SequenceAlignment::addRun(qint64 first, qint64 second, qint64 length)
{
    if (length <= 0)
        return;
    if (!m_runs.isEmpty()) {
        Run &last = m_runs.last();
        if (last.first + last.length == first && last.second + last.length == second) {
            last.length += length;
            return;
        }
    }
    m_runs.append({first, second, length});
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
