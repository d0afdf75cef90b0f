// A carried picture as an image: shared pixels, or its PNG decoded.
#include "picturedata.h"

#include <QByteArray>

QImage PictureData::image() const
{
    QImage image;
    if (pixels) {
        image = QImage(pixels, width, height, bytesPerLine(), format);
    } else if (!deflated.empty()) {
        // The image keeps the inflated bytes instead of copying them.
        auto *bytes = new QByteArray(qUncompress(deflated.data(), qsizetype(deflated.size())));
        if (bytes->size() == qsizetype(bytesPerLine()) * height)
            image = QImage(
                reinterpret_cast<uchar *>(bytes->data()), width, height, bytesPerLine(), format,
                [](void *held) { delete static_cast<QByteArray *>(held); }, bytes);
        else
            delete bytes;
    } else {
        // Decoded by the same reader, and converted by the same rule, as
        // the build reads the committed file: the pixels are the ones the
        // table was written from.
        image = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(format);
    }
    image.setDevicePixelRatio(scale);
    return image;
}
