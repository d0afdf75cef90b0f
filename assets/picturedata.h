// The runtime pictures as part of the program: the pixels of every committed
// picture, in the form the window draws them, in the program's read-only
// data. A QImage over them (and a QPixmap made from that image) shares them:
// nothing is decoded or copied to show a picture. The table of where each
// picture lies is generated: `assetgen --pack` writes it at build time from
// the files in this folder, as pictures.cpp in the build folder's assets/.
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
    const uchar *pixels;

    int bytesPerLine() const { return width * 4; }
};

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
