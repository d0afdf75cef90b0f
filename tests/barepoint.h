// A point of the window's bare surface, where no control lies (shown or
// hidden): right of the flasks, above the buttons. The end-to-end tests move
// the pointer here to hide the pour hints.
#pragma once

#include <QPoint>

inline constexpr QPoint kBareSurface(700, 230);
