// The runtime pictures as part of the program. What the window draws in its
// first frame is carried as pixels, in the form the window draws them, in
// the program's read-only data: a QImage over them (and a QPixmap made from
// that image) shares them, so nothing is decoded or copied before that
// frame. A dense screen's first frame is carried as those pixels deflated:
// smaller than their PNG files, and inflated some five times faster. Every
// other picture is carried as its committed PNG file, some
// fiftieth of its pixels' size, and decoded when it is first needed. The
// table of where each picture lies is generated: `assetgen --pack` writes
// it at build time from the files in this folder, as pictures.cpp in the
// build folder's assets/.
#pragma once

#include "pictureid.h"

#include <QImage>

#include <span>

struct PictureData {
    int scale; // 1, or 2 for the drawing made for dense screens
    int width, height;
    // Format_ARGB32_Premultiplied, or Format_RGB32 where nothing is
    // transparent; either way four bytes a pixel and no padding.
    QImage::Format format;
    // The pixels in that form where the program carries them (see
    // carriedAsPixels), else null.
    const uchar *pixels;
    // The committed file's bytes where the program carries the picture as
    // its PNG, else empty.
    std::span<const uchar> png;
    // The pixels in the form above, compressed by qCompress, where the
    // program carries them deflated (see carriedDeflated), else empty.
    std::span<const uchar> deflated;

    int bytesPerLine() const { return width * 4; }
    // The picture in the form above, at its scale: over the carried pixels,
    // sharing them, or inflated or decoded from the carried bytes.
    QImage image() const;
};

// What the first frame draws: the background and each flask at its start
// amount.
constexpr bool inFirstFrame(PictureId id)
{
    if (id == PictureId::background())
        return true;
    for (FlaskIndex i : kAllFlasks)
        if (id == PictureId::flask(i, kStartAmounts[i]))
            return true;
    return false;
}

// Which pictures the program carries as pixels: those of the first frame on
// an ordinary screen, and the window icon's images, which are set before
// that frame and whose file would take an image plugin to decode.
constexpr bool carriedAsPixels(PictureId id, int scale)
{
    return scale == 1 && (!id.hasDenseDrawing() || inFirstFrame(id));
}

// Which pictures the program carries as deflated pixels: a dense screen's
// first frame. Its background's PNG took 240 M instructions to decode, its
// pixels would be 8 MB; deflated they are smaller than that PNG and inflate
// some five times faster. Every other picture is decoded when it is shown.
constexpr bool carriedDeflated(PictureId id, int scale)
{
    return scale == 2 && inFirstFrame(id);
}

// The table's order: every picture as drawn for ordinary screens, in the
// order of PictureId::all(), then those drawn for dense screens, in the same
// order (those with a dense drawing lead the list). Precondition: scale is
// 1, or 2 where id.hasDenseDrawing().
constexpr int packedIndex(PictureId id, int scale)
{
    return scale == 1 ? id.index() : PictureId::kCount + id.index();
}

// Every packed picture, in the order above.
std::span<const PictureData> pictureData();

inline const PictureData &pictureData(PictureId id, int scale)
{
    return pictureData()[packedIndex(id, scale)];
}
