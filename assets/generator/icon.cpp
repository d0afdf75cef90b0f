#include "icon.h"
#include "controltable.h"
#include "palette.h"
#include "pictureid.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art {
namespace {

struct Look {
    QColor disc;
    QColor ring; // transparent for none
    QColor mark;
};

// The question mark and its disc, drawn on a size x size canvas. Small
// sizes get slightly heavier strokes so the mark still reads at 16 px.
QImage drawMark(int size, const Look &look)
{
    QImage img = blankCanvas(QSize(size, size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double ringWidth = std::max(1.0, s * 0.07);
    const QRectF disc(0.5, 0.5, s - 1.0, s - 1.0);

    p.setPen(Qt::NoPen);
    p.setBrush(look.disc);
    p.drawEllipse(disc);
    if (look.ring.alpha() > 0) {
        p.setPen(QPen(look.ring, ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    }

    // Hook: most of a circle over the top, then down into the stem.
    const double pen = std::max(2.0, s * 0.12);
    QPainterPath hook;
    const QRectF bowl(s * 0.33, s * 0.19, s * 0.34, s * 0.30);
    hook.arcMoveTo(bowl, 165.0);
    hook.arcTo(bowl, 165.0, -225.0);
    hook.cubicTo(QPointF(s * 0.58, s * 0.50), QPointF(s * 0.50, s * 0.52),
                 QPointF(s * 0.50, s * 0.60));
    // At the smallest sizes the stem stops shorter so the dot stays apart.
    const bool tiny = size < 24;
    hook.lineTo(s * 0.50, s * (tiny ? 0.60 : 0.64));
    p.setPen(QPen(look.mark, pen, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);

    const double dot = std::max(2.4, s * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(look.mark);
    p.drawEllipse(QPointF(s * 0.50, s * (tiny ? 0.80 : 0.77)), dot / 2, dot / 2);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The 16 colours of the classic icon palette.
constexpr std::array<QRgb, 16> Vga = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

// One icon image in BMP-in-ICO form: header, palette, colour bits and the
// transparency (AND) mask, both bottom-up with rows padded to 4 bytes.
struct Bitmap {
    int bpp;
    std::vector<QRgb> palette;
    QByteArray data;
};

Bitmap encode(const QImage &art, int bpp, const std::vector<int> &allowed)
{
    const std::vector<QRgb> palette = bpp == 4 ? std::vector<QRgb>(Vga.begin(), Vga.end())
                                               : std::vector<QRgb>{0xff000000, 0xffffffff};
    const int w = art.width(), h = art.height();
    const int xorStride = ((w * bpp + 31) / 32) * 4;
    const int andStride = ((w + 31) / 32) * 4;

    QByteArray xorBits(xorStride * h, '\0');
    QByteArray andBits(andStride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y; // bottom-up
        for (int x = 0; x < w; ++x) {
            const QRgb px = art.pixel(x, y);
            int index = 0;
            if (qAlpha(px) < 128) {
                andBits[row * andStride + x / 8] =
                    char(uchar(andBits[row * andStride + x / 8]) | (0x80 >> (x % 8)));
            } else {
                index = nearestColour(px, palette, allowed);
            }
            if (bpp == 4) {
                char &b = xorBits[row * xorStride + x / 2];
                b = char(uchar(b) | (x % 2 ? index : index << 4));
            } else if (index) {
                char &b = xorBits[row * xorStride + x / 8];
                b = char(uchar(b) | (0x80 >> (x % 8)));
            }
        }
    }

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(w) << qint32(2 * h) // colour bits + mask
        << quint16(1) << quint16(bpp) << quint32(0) << quint32(xorBits.size() + andBits.size())
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (QRgb c : palette)
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    data += xorBits;
    data += andBits;
    return {bpp, palette, data};
}

} // namespace

QImage drawAppIcon(int size)
{
    return drawMark(size, {Qt::white, QColor(28, 28, 34), QColor(214, 0, 0)});
}

QImage drawMaskableIcon(int size)
{
    // The disc drawn at an even edge, so that it sits on whole pixels in the
    // middle, with its antialiased rim two pixels clear of the safe circle.
    const int disc = 2 * int(std::floor(kMaskableSafeRadius * size - 2.0));
    QImage img = blankCanvas(QSize(size, size), QImage::Format_RGB32);
    img.fill(QColor::fromRgb(kWindowColour));
    QPainter p(&img);
    p.drawImage((size - disc) / 2, (size - disc) / 2, drawAppIcon(disc));
    p.end();
    return img;
}

QByteArray buildIco()
{
    // Palette indices: 0 black, 2 green, 9 red, 15 white.
    const std::array<Bitmap, 3> images = {
        encode(drawMark(32, {Qt::white, Qt::black, QColor(255, 0, 0)}), 4, {0, 9, 15}),
        encode(drawMark(32, {Qt::white, Qt::black, Qt::black}), 1, {0, 1}),
        encode(drawMark(32, {QColor(0, 128, 0), Qt::transparent, Qt::white}), 4, {2, 15}),
    };

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const Bitmap &b : images) {
        out << quint8(32) << quint8(32) << quint8(b.palette.size()) << quint8(0) << quint16(1)
            << quint16(b.bpp) << quint32(b.data.size()) << offset;
        offset += quint32(b.data.size());
    }
    for (const Bitmap &b : images)
        out.writeRawData(b.data.constData(), int(b.data.size()));
    return file;
}

} // namespace art
