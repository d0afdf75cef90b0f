// Arrow-key focus by the buttons' places on screen.
#include "arrownavigation.h"

#include <QWidget>

#include <cstdlib>

namespace {

// Chooses a focus target by comparing button rectangles. neighbourOnScreen filters the buttons and
// maps them into window coordinates, neighbourIndex turns the key into an axis and a side, and
// alongRow or acrossRows returns a list position that is mapped back to a widget. Both searches
// rest on one idea of a row: two rectangles share it when their vertical extents meet, and since
// QRect's bottom is inclusive, one common pixel line is enough. A result of -1 travels up as
// nullptr.
bool overlapVertically(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Along the row: the nearest centre on the given side, or -1.
int alongRow(const QRect &from, const QList<QRect> &candidates, int side)
{
    int best = -1;
    for (int i = 0; i < candidates.size(); ++i) {
        const QRect &c = candidates[i];
        const int dx = c.center().x() - from.center().x();
        // The product is positive only on the wanted side: with side -1, dx -40 gives 40 and
        // stays, while dx 40 gives -40 and is skipped. An equal centre gives 0 and is skipped too.
        if (c == from || !overlapVertically(c, from) || dx * side <= 0)
            continue;
        // The strict comparison leaves the earlier candidate in place when two are equally near.
        if (best < 0 || std::abs(dx) < std::abs(candidates[best].center().x() - from.center().x()))
            best = i;
    }
    return best;
}

// Across rows: side -1 is up, +1 down.
int acrossRows(const QRect &from, const QList<QRect> &candidates, int side)
{
    // A rectangle that overlaps from vertically counts as the same row, even if its centre is
    // higher or lower.
    const auto beyond = [&](const QRect &c) {
        return c != from && !overlapVertically(c, from) &&
               (c.center().y() - from.center().y()) * side > 0;
    };
    const auto verticalDistance = [&](int i) {
        return std::abs(candidates[i].center().y() - from.center().y());
    };
    // First pass: find the one candidate that stands for the nearest row. Its horizontal place is
    // ignored here.
    int nearestRow = -1;
    for (int i = 0; i < candidates.size(); ++i)
        if (beyond(candidates[i]) &&
            (nearestRow < 0 || verticalDistance(i) < verticalDistance(nearestRow)))
            nearestRow = i;
    if (nearestRow < 0)
        return -1;
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const QRect &c = candidates[i];
        // Row membership is tested against that representative, so buttons of differing heights
        // still count if they overlap it.
        if (!beyond(c) || !overlapVertically(c, candidates[nearestRow]))
            continue;
        const int distance = std::abs(c.center().x() - from.center().x());
        // With from centred at x 100 and candidates at 80 and 120, both distances are 20 and the
        // one at 120 wins in either list order.
        if (best < 0 || distance < bestDistance ||
            (distance == bestDistance && c.center().x() > candidates[best].center().x())) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int neighbourIndex(const QRect &from, const QList<QRect> &candidates, Qt::Key key)
{
    switch (key) {
    case Qt::Key_Left:
        return alongRow(from, candidates, -1);
    case Qt::Key_Right:
        return alongRow(from, candidates, +1);
    case Qt::Key_Up:
        return acrossRows(from, candidates, -1);
    case Qt::Key_Down:
        return acrossRows(from, candidates, +1);
    default:
        return -1;
    }
}

QWidget *neighbourOnScreen(QWidget *from, const QList<QWidget *> &buttons, Qt::Key key)
{
    if (!from)
        return nullptr;
    QWidget *window = from->window();
    // Widgets may have different parents, so their own geometry would not be comparable; mapping
    // to the window gives one origin.
    const auto onScreen = [window](const QWidget *w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    // These two lists grow together, so an index into rects also finds its widget in reachable.
    QList<QWidget *> reachable;
    QList<QRect> rects;
    for (QWidget *button : buttons)
        if (button && button != from && button->isVisibleTo(window) && button->isEnabled() &&
            button->window() == window) {
            reachable << button;
            rects << onScreen(button);
        }
    const int index = neighbourIndex(onScreen(from), rects, key);
    return index < 0 ? nullptr : reachable[index];
}
