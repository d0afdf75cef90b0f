#pragma once

#include <QDir>

namespace art {

// assetgen --pack: reads the committed runtime pictures (the top-level PNG
// files of the assets folder and icon.ico) and writes, into `out`, their
// pixels in the form the window draws them (premultiplied 32-bit ARGB, or
// 32-bit RGB for a picture with no transparency) as pictures.bin, which the
// build embeds with Qt's resource system uncompressed, and pictures.cpp, the
// table of where each picture lies in it (see picturedata.h). The committed files stay the source of truth; this
// runs at every build in which one of them changed.
//
// The pictures named in `first` (file names without extension) come first,
// in that order, then the other pictures drawn for ordinary screens, then
// those for dense screens: the pages the window reads in to paint its first
// frame then lie together, and reading them brings in little else.
bool packPictures(const QDir &assets, const QDir &out, const QStringList &first);

} // namespace art
