#pragma once

#include <QByteArray>
#include <QImage>

namespace art {

// The application icon at `size` pixels square: a red question mark on a
// white disc with a dark ring, transparent outside the disc.
QImage drawAppIcon(int size);

// The installable page's maskable icon at `size` pixels square: the
// application icon inside the circle a launcher's mask always keeps
// (kMaskableSafeRadius), on the window's colour to every edge, opaque.
QImage drawMaskableIcon(int size);

// icon.ico: three 32x32 images in the classic bitmap form (16 colours, then
// monochrome, then 16 colours on green).
QByteArray buildIco();

} // namespace art
