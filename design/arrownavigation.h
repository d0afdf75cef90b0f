// Where an arrow key moves the focus: to the button that lies that way on
// screen. A toolkit's own arrow keys often follow the tab chain, which in a
// right-to-left window sends Left to the button on the right.
#pragma once

#include "controltable.h"

#include <span>

enum class ArrowKey { Left, Right, Up, Down };

// The index in candidates of the rectangle the arrow key leads to from the
// rectangle from, or -1 when the focus should stay where it is.
//  Left, Right: the nearest rectangle that way in from's row (rectangles
//   whose vertical extents overlap from's); none past the row's end.
//  Up, Down: the nearest row that way (the rectangle whose centre lies
//   nearest above or below, and those overlapping it vertically), and in it
//   the rectangle nearest by horizontal centre; on a tie the one further
//   right, where a right-to-left reader starts.
// A candidate equal to from leads nowhere.
int neighbourIndex(const PixelRect &from, std::span<const PixelRect> candidates, ArrowKey key);
