#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace art {

enum class HintColour { Green, Blue, Red };

// A pour hint: an arc that rises from its tail at one lower corner and comes
// down to an arrow head at the other. Drawn with the head at the right;
// mirror the result for a head at the left.
QImage drawHint(QSize size, HintColour colour, int scale);

} // namespace art
