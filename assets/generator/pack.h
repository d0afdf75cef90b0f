#pragma once

#include <QDir>

namespace art {

// assetgen --pack: reads the committed runtime pictures (every picture of
// pictureid.h, from its file in the assets folder) and writes, into `out`,
// pictures.bin, which the build embeds with Qt's resource system
// uncompressed, and pictures.cpp, the table of where each picture lies in
// it, in the order of packedIndex() (see picturedata.h). A picture that
// carriedAsPixels() names goes in as its pixels in the form the window
// draws them (premultiplied 32-bit ARGB, or 32-bit RGB for a picture with no
// transparency), one that carriedDeflated() names as those pixels
// compressed by qCompress; every other one as its committed file, byte for
// byte. The
// committed files stay the source of truth; this runs at every build in
// which one of them changed.
bool packPictures(const QDir &assets, const QDir &out);

} // namespace art
