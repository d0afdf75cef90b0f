// A carried picture as an image: shared pixels, or its PNG decoded.
#include "picturedata.h"

#include <zlib.h>

QImage PictureData::image() const
{
    QImage image;
    if (pixels) {
        image = QImage(pixels, width, height, bytesPerLine(), format);
    } else if (!deflated.empty()) {
        // Inflated by zlib straight into the image's own buffer: qUncompress
        // took five times as long, and a QPixmap made from an image that
        // owns its pixels takes them without a copy. qCompress's stream
        // follows four bytes that hold the size.
        image = QImage(width, height, format);
        uLongf size = uLongf(image.sizeInBytes());
        if (deflated.size() <= 4 ||
            uncompress(image.bits(), &size, deflated.data() + 4, uLong(deflated.size() - 4)) !=
                Z_OK ||
            size != uLongf(image.sizeInBytes()))
            image = QImage();
    } else {
        // Decoded by the same reader, and converted by the same rule, as
        // the build reads the committed file: the pixels are the ones the
        // table was written from.
        image = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(format);
    }
    image.setDevicePixelRatio(scale);
    return image;
}
