#pragma once

#include <QDir>

namespace art {

// assetgen --pack: reads the committed runtime pictures (the top-level PNG
// files of the assets folder and icon.ico) and writes, into `out`, their
// pixels in the form the window draws them (premultiplied 32-bit ARGB, or
// 32-bit RGB for a picture with no transparency) as pictures.bin, which the
// build embeds with Qt's resource system uncompressed, and pictures.cpp, the
// table of where each picture lies in it (see picturedata.h), in the order
// of their file names. The committed files stay the source of truth; this
// runs at every build in which one of them changed.
bool packPictures(const QDir &assets, const QDir &out);

} // namespace art
