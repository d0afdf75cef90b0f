// Breadth-first search over positions and move counts for the hint.
#include "hint.h"

#include "actions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <utility>

namespace {

// Every count past the limit behaves alike: the referee compares the count
// with the limit for equality, so it can no longer restart the puzzle. The
// search holds all of them as kMoveLimit, which also keeps it finite.
int countAfterPour(int count)
{
    return count >= kMoveLimit ? kMoveLimit : count + 1;
}

// The referee's limit test, on the position a pour leaves and the count
// it writes. A count already at the limit before the pour has passed it.
bool limitRestarts(const FlaskAmounts &after, int countBefore)
{
    return countBefore + 1 == kMoveLimit && after[LargestFlask] != kGoalAmount &&
           after[MiddleFlask] != kGoalAmount;
}

// The least pours from amounts, with pourCount pours made, to the goal on a
// way the limit does not cut short; nothing when there is no such way.
std::optional<int> leastPoursToGoal(const FlaskAmounts &amounts, int pourCount)
{
    using State = std::pair<FlaskAmounts, int>;
    const State start{amounts, std::min(pourCount, kMoveLimit)};
    std::map<State, int> pours{{start, 0}};
    std::queue<State> queue;
    queue.push(start);
    while (!queue.empty()) {
        const auto [here, count] = queue.front();
        queue.pop();
        const int poursHere = pours.at({here, count});
        if (isGoal(here))
            return poursHere;
        for (const PourAction &pour : kPourActions) {
            const FlaskAmounts after = Pour(here, pour.source, pour.destination);
            if (limitRestarts(after, count))
                continue;
            const State next{after, countAfterPour(count)};
            if (pours.emplace(next, poursHere + 1).second)
                queue.push(next);
        }
    }
    return std::nullopt;
}

} // namespace

bool isGoal(const FlaskAmounts &amounts)
{
    return amounts[LargestFlask] == kGoalAmount && amounts[MiddleFlask] == kGoalAmount;
}

Hint hintFor(const FlaskAmounts &amounts, int pourCount)
{
    if (!amounts.keepsInvariant())
        return {HintKind::Unreachable};
    if (isGoal(amounts))
        return {HintKind::Solved, LargestFlask, LargestFlask, 0};
    // A position the pours cannot lead to the goal even without the limit
    // is not helped by start-again either; no position of the game is one.
    if (!leastPoursToGoal(amounts, kMoveLimit))
        return {HintKind::Unreachable};

    const int count = std::min(pourCount, kMoveLimit);
    Hint best{HintKind::StartAgain};
    for (const PourAction &pour : kPourActions) {
        const FlaskAmounts after = Pour(amounts, pour.source, pour.destination);
        if (limitRestarts(after, count))
            continue;
        const std::optional<int> rest = leastPoursToGoal(after, countAfterPour(count));
        if (rest && (best.kind != HintKind::Pour || 1 + *rest < best.poursToGoal))
            best = {HintKind::Pour, pour.source, pour.destination, 1 + *rest};
    }
    if (best.kind == HintKind::StartAgain)
        best.poursToGoal = *leastPoursToGoal(kStartAmounts, 0);
    return best;
}
