// Arrow-key focus by the buttons' places on screen.
#include "arrownavigation.h"

#include <cstdlib>

namespace {

// Picks which rectangle an arrow key leads to, working only from the rectangles' places.
// neighbourIndex turns the key into an axis and a sign; alongRow then searches from's own row and
// acrossRows the rows above or below. Both take overlapping vertical extents to mean the same row,
// and both return an index into candidates, or -1 when nothing lies that way. No state is kept
// between calls.
bool overlapVertically(const PixelRect &a, const PixelRect &b)
{
    // bottom() is the last row inside, so <= counts rectangles sharing a single pixel row as
    // overlapping.
    return a.y <= b.bottom() && b.y <= a.bottom();
}

// Along the row: the nearest centre on the given side, or -1.
int alongRow(const PixelRect &from, std::span<const PixelRect> candidates, int side)
{
    int best = -1;
    for (int i = 0; i < int(candidates.size()); ++i) {
        const PixelRect &c = candidates[i];
        const int dx = c.centreX() - from.centreX();
        // A product of zero or less drops the wrong side and also an equal centre, which lies
        // neither left nor right.
        if (c == from || !overlapVertically(c, from) || dx * side <= 0)
            continue;
        if (best < 0 || std::abs(dx) < std::abs(candidates[best].centreX() - from.centreX()))
            best = i;
    }
    return best;
}

// Across rows: side -1 is up, +1 down.
int acrossRows(const PixelRect &from, std::span<const PixelRect> candidates, int side)
{
    const auto beyond = [&](const PixelRect &c) {
        return c != from && !overlapVertically(c, from) &&
               (c.centreY() - from.centreY()) * side > 0;
    };
    // Takes an index rather than a rectangle, so it can measure the current best as well.
    const auto verticalDistance = [&](int i) {
        return std::abs(candidates[i].centreY() - from.centreY());
    };
    // The first pass only finds which row is nearest; its winner need not be the answer.
    int nearestRow = -1;
    for (int i = 0; i < int(candidates.size()); ++i)
        if (beyond(candidates[i]) &&
            (nearestRow < 0 || verticalDistance(i) < verticalDistance(nearestRow)))
            nearestRow = i;
    if (nearestRow < 0)
        return -1;
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < int(candidates.size()); ++i) {
        const PixelRect &c = candidates[i];
        // Membership is overlap with the first pass's winner itself, not with other members.
        if (!beyond(c) || !overlapVertically(c, candidates[nearestRow]))
            continue;
        const int distance = std::abs(c.centreX() - from.centreX());
        // From a centre at 176, centres 148 and 668 in the next row are 28 and 492 away, so 148
        // wins.
        if (best < 0 || distance < bestDistance ||
            (distance == bestDistance && c.centreX() > candidates[best].centreX())) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int neighbourIndex(const PixelRect &from, std::span<const PixelRect> candidates, ArrowKey key)
{
    switch (key) {
    case ArrowKey::Left:
        return alongRow(from, candidates, -1);
    case ArrowKey::Right:
        return alongRow(from, candidates, +1);
    case ArrowKey::Up:
        return acrossRows(from, candidates, -1);
    case ArrowKey::Down:
        return acrossRows(from, candidates, +1);
    }
    // Reached only by a value outside the four enumerators.
    return -1;
}
