#include "flask.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace art {
namespace {

// The bottle is designed on an 89 x 165 grid (the largest picture) and
// stretched to the other boxes, whose proportions are nearly the same.
constexpr double DesignW = 89.0;
constexpr double DesignH = 165.0;

// Horizontal ribs of the body, as design-grid rows.
constexpr double RibRows[] = {84.0, 104.0, 124.0, 144.0};
constexpr double RibDepth = 1.3;
constexpr double RibHalfHeight = 3.0;

// A vertical side from y0 down to y1 at x, pinched inwards by `dir` at each
// rib so the ribs show in the silhouette as well as across the glass.
void ribbedSide(QPainterPath &p, double x, double y0, double y1, double dir)
{
    const bool down = y1 > y0;
    std::vector<double> rows(std::begin(RibRows), std::end(RibRows));
    if (!down)
        rows.assign(std::rbegin(RibRows), std::rend(RibRows));
    for (double r : rows) {
        const double a = down ? r - RibHalfHeight : r + RibHalfHeight;
        const double b = down ? r + RibHalfHeight : r - RibHalfHeight;
        p.lineTo(x, a);
        p.quadTo(x + dir * 2 * RibDepth, r, x, b);
    }
    p.lineTo(x, y1);
}

// Outer silhouette, going round clockwise from the mouth. The neck sits left
// of centre so that the handle can join it on the right.
QPainterPath outerShape()
{
    QPainterPath p;
    p.moveTo(29.5, 4.0);
    p.quadTo(29.5, 2.0, 31.5, 2.0); // mouth rim
    p.lineTo(50.5, 2.0);
    p.quadTo(52.5, 2.0, 52.5, 4.0);
    p.lineTo(52.5, 8.5);
    p.lineTo(51.0, 10.0);
    // Handle: from the neck over the top to the right-hand side.
    p.cubicTo(56.0, 6.5, 72.0, 5.0, 80.0, 10.0);
    p.cubicTo(86.5, 14.0, 86.5, 24.0, 86.5, 34.0);
    ribbedSide(p, 86.5, 34.0, 150.0, -1.0);
    p.cubicTo(86.5, 158.5, 82.0, 163.0, 73.0, 163.0); // round bottom corners
    p.lineTo(16.0, 163.0);
    p.cubicTo(7.0, 163.0, 2.5, 158.5, 2.5, 150.0);
    ribbedSide(p, 2.5, 150.0, 62.0, 1.0);
    // Left shoulder, rising to the neck.
    p.cubicTo(2.5, 40.0, 18.0, 28.0, 31.0, 25.0);
    p.lineTo(31.0, 10.0);
    p.lineTo(29.5, 8.5);
    p.closeSubpath();
    return p;
}

// The opening of the handle: the window shows through it.
QPainterPath handleOpening()
{
    QPainterPath p;
    p.moveTo(60.0, 20.0);
    p.cubicTo(60.0, 15.0, 66.0, 13.5, 71.0, 14.0);
    p.cubicTo(76.0, 14.5, 79.0, 18.0, 79.0, 23.0);
    p.lineTo(79.0, 30.0);
    p.cubicTo(79.0, 34.0, 76.0, 35.0, 72.0, 34.0);
    p.cubicTo(67.0, 33.0, 60.0, 28.0, 60.0, 20.0);
    p.closeSubpath();
    return p;
}

// The inside that holds oil: body, shoulders and neck up to the mouth.
QPainterPath cavityShape()
{
    QPainterPath p;
    p.moveTo(33.5, 4.5);
    p.lineTo(48.5, 4.5);
    p.lineTo(48.5, 26.0);
    // Right shoulder runs below the handle.
    p.cubicTo(52.0, 38.0, 84.0, 40.0, 84.0, 64.0);
    ribbedSide(p, 84.0, 64.0, 150.0, -1.0);
    p.cubicTo(84.0, 156.5, 80.0, 160.5, 72.5, 160.5);
    p.lineTo(16.5, 160.5);
    p.cubicTo(9.0, 160.5, 5.0, 156.5, 5.0, 150.0);
    ribbedSide(p, 5.0, 150.0, 62.0, 1.0);
    p.cubicTo(5.0, 42.0, 19.5, 31.0, 33.5, 27.5);
    p.closeSubpath();
    return p;
}

// Height (design rows) of the oil surface for `litres` of `capacity`, chosen
// so that the inside below the surface is that share of the whole inside:
// the bottle narrows at the shoulders, so equal litres are not equal heights.
double surfaceRow(int litres, int capacity)
{
    const QPainterPath cavity = cavityShape();
    if (litres >= capacity)
        return cavity.boundingRect().top();

    // Measure the inside row by row on a fine raster.
    constexpr int Fine = 8;
    QImage mask(int(DesignW) * Fine, int(DesignH) * Fine, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.scale(Fine, Fine);
        p.fillPath(cavity, Qt::white);
    }
    std::vector<double> rowArea(mask.height(), 0.0);
    double total = 0.0;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        int n = 0;
        for (int x = 0; x < mask.width(); ++x)
            n += line[x] > 127;
        rowArea[y] = n;
        total += n;
    }
    const double target = total * litres / capacity;
    double below = 0.0;
    for (int y = mask.height() - 1; y >= 0; --y) {
        if (below + rowArea[y] >= target) {
            const double part = rowArea[y] > 0 ? (target - below) / rowArea[y] : 0.0;
            return (y + 1 - part) / Fine;
        }
        below += rowArea[y];
    }
    return 0.0;
}

} // namespace

QImage drawFlask(QSize size, int litres, int capacity, int scale)
{
    QImage img = blankCanvas(size * scale);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale * size.width() / DesignW, scale * size.height() / DesignH);

    const QPainterPath outer = outerShape();
    const QPainterPath opening = handleOpening();
    QPainterPath glass = outer;
    glass.addPath(opening);
    glass.setFillRule(Qt::OddEvenFill);
    const QPainterPath cavity = cavityShape();
    const QRectF in = cavity.boundingRect();

    // Glass walls, then the inside a shade lighter.
    QLinearGradient wall(0, 0, DesignW, 0);
    wall.setColorAt(0.0, QColor(160, 178, 196));
    wall.setColorAt(0.3, QColor(206, 218, 230));
    wall.setColorAt(1.0, QColor(150, 168, 188));
    p.fillPath(glass, wall);

    QLinearGradient inside(in.left(), 0, in.right(), 0);
    inside.setColorAt(0.0, QColor(196, 210, 224));
    inside.setColorAt(0.3, QColor(232, 239, 246));
    inside.setColorAt(1.0, QColor(184, 200, 216));
    p.fillPath(cavity, inside);
    p.strokePath(cavity, QPen(QColor(120, 136, 154), 0.9));

    if (litres > 0) {
        QPainterPath below;
        below.addRect(QRectF(0, surfaceRow(litres, capacity), DesignW, DesignH));
        const QPainterPath oil = cavity.intersected(below);

        QLinearGradient body(in.left(), 0, in.right(), 0);
        body.setColorAt(0.0, QColor(140, 158, 22));
        body.setColorAt(0.12, QColor(170, 190, 30));
        body.setColorAt(0.85, QColor(170, 190, 30));
        body.setColorAt(1.0, QColor(136, 154, 20));
        p.fillPath(oil, body);
        // Darker rim along the glass and the surface, and a glint just under
        // the surface; drawn inside the oil only.
        p.save();
        p.setClipPath(oil);
        const double surface = oil.boundingRect().top();
        if (litres < capacity)
            p.fillRect(QRectF(0, surface + 1.3, DesignW, 1.1), QColor(214, 226, 100));
        p.strokePath(oil, QPen(QColor(104, 120, 14), 2.4));
        p.restore();
    }

    // Ribs across the glass: a shadow line with a bright line under it.
    p.save();
    p.setClipPath(glass);
    for (double r : RibRows) {
        p.setPen(QPen(QColor(20, 20, 24, 70), 1.2));
        p.drawLine(QPointF(4.0, r - 0.6), QPointF(85.0, r - 0.6));
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
        p.drawLine(QPointF(4.0, r + 0.8), QPointF(85.0, r + 0.8));
    }

    // Highlights: a long one down the left of the body, short ones on the
    // shoulder and the neck.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawRoundedRect(QRectF(10.0, 68.0, 5.5, 80.0), 2.75, 2.75);
    p.setBrush(QColor(255, 255, 255, 110));
    QPainterPath shoulder;
    shoulder.moveTo(12.0, 56.0);
    shoulder.cubicTo(13.0, 47.0, 19.0, 40.0, 27.0, 36.0);
    shoulder.cubicTo(21.0, 42.0, 17.0, 49.0, 15.5, 57.0);
    shoulder.closeSubpath();
    p.drawPath(shoulder);
    p.drawRoundedRect(QRectF(35.0, 7.0, 3.0, 16.0), 1.5, 1.5);
    p.restore();

    // Outline last, round the outside and the handle opening.
    p.strokePath(glass, QPen(QColor(20, 20, 24), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.end();

    return toPalette(img, {Shades::Glass, Shades::Oil});
}

} // namespace art
