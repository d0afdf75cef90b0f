#pragma once

#include <QImage>

namespace art {

// The window background: horizontal bands of brushed grey metal, dark where
// the window writes in yellow and light where it writes in blue.
QImage drawBackground(int scale);

} // namespace art
