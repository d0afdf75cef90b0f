#include "hints.h"

#include "palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace art {
namespace {

struct Style {
    QColor main;
    QColor shade;
    Shades shades;
};

Style styleOf(HintColour c)
{
    switch (c) {
    case HintColour::Green:
        return {QColor(0, 102, 0), QColor(0, 78, 0), Shades::Green};
    case HintColour::Blue:
        return {QColor(0, 102, 255), QColor(0, 78, 204), Shades::Blue};
    case HintColour::Red:
        break;
    }
    return {QColor(137, 0, 0), QColor(118, 0, 0), Shades::Red};
}

} // namespace

QImage drawHint(QSize size, HintColour colour, int scale)
{
    const Style style = styleOf(colour);
    const double w = size.width(), h = size.height();
    // The hints are shown stretched into boxes of other proportions, so the
    // stroke and the head are generous for the box height.
    const bool tall = h >= 55.0;
    const double stroke = tall ? 10.0 : 8.0;
    const double headLen = tall ? 28.0 : 21.0;
    const double headWidth = tall ? 34.0 : 27.0;
    const double margin = 1.5;

    // The shaft is a symmetric cubic arc: it leaves the tail rising at some
    // angle and reaches the head falling at the same angle, which is also the
    // direction the head points in. The angle is the one that makes the top
    // of the stroke just touch the top of the box (found by bisection), so
    // every box proportion gets a round arc that fills it.
    struct Geometry {
        QPainterPath shaft;
        QPolygonF head;
    };
    auto layout = [&](double angle) {
        const QPointF dir(std::cos(angle), std::sin(angle));
        const QPointF normal(-dir.y(), dir.x());
        // Head tip in the lower right corner, in far enough that the upper
        // wing fits on the right and the lower wing above the bottom.
        const double rightReach = headWidth / 2 * -normal.x() - headLen * dir.x();
        const double lowReach = headWidth / 2 * normal.y() - headLen * dir.y();
        const QPointF tip(w - margin - std::max(0.0, rightReach),
                          h - margin - std::max(0.0, lowReach));
        const QPointF base = tip - dir * headLen;
        // The flat end of the tail is square to the shaft: keep both of its
        // corners inside the box.
        const QPointF tail(margin + stroke / 2 * std::sin(angle),
                           h - margin - stroke / 2 * std::cos(angle));
        const QPointF end = base + dir * 1.0; // tuck the shaft under the head
        const double arm = 0.36 * std::hypot(end.x() - tail.x(), end.y() - tail.y());
        QPainterPath shaft(tail);
        shaft.cubicTo(tail + QPointF(dir.x(), -dir.y()) * arm, end - dir * arm, end);
        return Geometry{shaft, QPolygonF{tip, base + normal * (headWidth / 2),
                                         base - normal * (headWidth / 2)}};
    };
    const double top = margin + stroke / 2;
    double lo = 5.0 * std::numbers::pi / 180.0, hi = 80.0 * std::numbers::pi / 180.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (layout(mid).shaft.boundingRect().top() < top ? hi : lo) = mid;
    }
    const Geometry g = layout(lo);
    const QPainterPath &shaft = g.shaft;

    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath shape = stroker.createStroke(shaft);
    QPainterPath head;
    head.addPolygon(g.head);
    head.closeSubpath();
    shape = shape.united(head).simplified();

    QImage img = blankCanvas(size * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.fillPath(shape, style.main);
    p.strokePath(shape, QPen(style.shade, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.end();

    return toPalette(img, {style.shades});
}

} // namespace art
