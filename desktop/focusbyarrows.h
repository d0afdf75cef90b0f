// The arrow keys' focus rule (design/arrownavigation.h) over Qt's rectangles
// and widgets.
#pragma once

#include <QList>
#include <QRect>
#include <Qt>

class QWidget;

// neighbourIndex for Qt's keys; any key but the four arrows leads nowhere.
int neighbourIndex(const QRect &from, const QList<QRect> &candidates, Qt::Key key);

// The same over widgets, compared in the coordinates of from's window;
// hidden and disabled buttons and from itself are skipped. nullptr: stay.
// The caller takes the key in either case, or Qt moves the focus along the
// tab chain.
QWidget *neighbourOnScreen(QWidget *from, const QList<QWidget *> &buttons, Qt::Key key);
