// A carried picture as an image: shared pixels, or its PNG decoded.
#include "picturedata.h"

QImage PictureData::image() const
{
    QImage image;
    if (pixels) {
        image = QImage(pixels, width, height, bytesPerLine(), format);
    } else {
        // Decoded by the same reader, and converted by the same rule, as
        // the build reads the committed file: the pixels are the ones the
        // table was written from.
        image = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(format);
    }
    image.setDevicePixelRatio(scale);
    return image;
}
