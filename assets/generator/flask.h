#pragma once

#include <QImage>
#include <QSize>

namespace art {

// One bottle drawing, shown at three sizes. `litres` runs from 0 (empty) to
// `capacity` (filled to the brim, neck included). `scale` multiplies the
// pixel size; the drawing is redone at that resolution.
QImage drawFlask(QSize size, int litres, int capacity, int scale);

} // namespace art
