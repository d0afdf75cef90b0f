// Text set right to left and wrapped at blanks, as every label and button
// of the window draws it.
#pragma once

#include <QRectF>
#include <Qt>

class QTextLayout;

// Gives the layout right-to-left reading order, wrapping at blanks and the
// horizontal alignment; the caller then creates and places the lines.
void wrapRightToLeft(QTextLayout &layout, Qt::Alignment alignment);

// The bounds of the ink a laid-out text puts down, which is what must fit
// a box; the font's line box is much taller than Arabic letters need.
QRectF inkBounds(const QTextLayout &layout);
