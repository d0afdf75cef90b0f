// Where an arrow key moves the focus: to the button that lies that way on
// screen. Qt's own arrow keys follow the tab chain, which in a right-to-left
// window sends Left to the button on the right.
#pragma once

#include <QList>
#include <QRect>
#include <Qt>

class QWidget;

// The index in candidates of the rectangle the arrow key leads to from the
// rectangle from, or -1 when the focus should stay where it is.
//  Left, Right: the nearest rectangle that way in from's row (rectangles
//   whose vertical extents overlap from's); none past the row's end.
//  Up, Down: the nearest row that way (the rectangle whose centre lies
//   nearest above or below, and those overlapping it vertically), and in it
//   the rectangle nearest by horizontal centre; on a tie the one further
//   right, where a right-to-left reader starts.
// Any other key, and a candidate equal to from, leads nowhere.
int neighbourIndex(const QRect &from, const QList<QRect> &candidates, Qt::Key key);

// The same over widgets, compared in the coordinates of from's window;
// hidden and disabled buttons and from itself are skipped. nullptr: stay.
// The caller takes the key in either case, or Qt moves the focus along the
// tab chain.
QWidget *neighbourOnScreen(QWidget *from, const QList<QWidget *> &buttons, Qt::Key key);
