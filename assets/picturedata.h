// The runtime pictures as part of the program: the pixels of every committed
// picture, in the form the window draws them, in the program's read-only
// data. A QImage over them (and a QPixmap made from that image) shares them:
// nothing is decoded or copied to show a picture. The table is written at
// build time by `assetgen --pack` from the files in this folder.
#pragma once

#include <QImage>

#include <span>

struct PictureData {
    const char *name; // the file's name without scale suffix or extension
    int scale;        // 1, or 2 for the drawing made for dense screens
    int frame;        // the image's place in its file (icon.ico holds three)
    int width, height;
    // Format_ARGB32_Premultiplied, or Format_RGB32 where nothing is
    // transparent; either way four bytes a pixel and no padding.
    QImage::Format format;
    const uchar *pixels;

    int bytesPerLine() const { return width * 4; }
};

std::span<const PictureData> pictureData();
