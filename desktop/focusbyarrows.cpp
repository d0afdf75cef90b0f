/*
 * Finds the button that an arrow key should move the focus to, going by positions on the screen.
 * The widget version filters the buttons, maps them into window coordinates and passes the
 * rectangles to the Qt-typed version, which converts them for the plain geometry search. That
 * search's index then picks the widget.
 */
#include "focusbyarrows.h"

#include "arrownavigation.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace {

std::optional<ArrowKey> arrowKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Left:
        return ArrowKey::Left;
    case Qt::Key_Right:
        return ArrowKey::Right;
    case Qt::Key_Up:
        return ArrowKey::Up;
    case Qt::Key_Down:
        return ArrowKey::Down;
    default:
        return std::nullopt;
    }
}

PixelRect plain(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

int neighbourIndex(const QRect &from, const QList<QRect> &candidates, Qt::Key key)
{
    const std::optional<ArrowKey> arrow = arrowKey(key);
    if (!arrow)
        return -1;
    std::vector<PixelRect> rects;
    for (const QRect &r : candidates)
        rects.push_back(plain(r));
    // The plain types select the overload from arrownavigation.h, so this is no recursion.
    return neighbourIndex(plain(from), rects, *arrow);
}

QWidget *neighbourOnScreen(QWidget *from, const QList<QWidget *> &buttons, Qt::Key key)
{
    if (!from)
        return nullptr;
    QWidget *window = from->window();
    const auto onScreen = [window](const QWidget *w) {
        // Buttons may have different parents; window coordinates make their rectangles comparable.
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    QList<QWidget *> reachable;
    QList<QRect> rects;
    for (QWidget *button : buttons)
        if (button && button != from && button->isVisibleTo(window) && button->isEnabled() &&
            button->window() == window) {
            // Both lists grow together, so an index into rects also fits reachable.
            reachable << button;
            rects << onScreen(button);
        }
    const int index = neighbourIndex(onScreen(from), rects, key);
    return index < 0 ? nullptr : reachable[index];
}
