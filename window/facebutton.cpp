// Button drawing. Fusion would turn the face colour into a gradient, and
// QPushButton never wraps its text; the faces here are 49 x 33 pixels.
#include "facebutton.h"

#include "fonts.h"
#include "righttoleft.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// Line advance as a share of the pixel size: the button texts carry no
// vowel marks, so the face's generous spacing for them is not needed.
constexpr qreal kButtonLineAdvance = 1.2;
constexpr int kBevel = 2;

} // namespace

FaceButton::FaceButton(const ControlDesign &design, QWidget *parent)
    : QPushButton(QString::fromUtf8(design.text), parent), m_tabIndex(design.tabIndex)
{
    setObjectName(design.objectName());
    setGeometry(design.pixelRect());
    setFont(fontFor(design.font));
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setDefault(false);
    setVisible(design.visible);
}

void FaceButton::drawText(QPainter &painter, QPointF origin) const
{
    QTextLayout layout(text(), font());
    wrapRightToLeft(layout, Qt::AlignHCenter);
    const qreal advance = font().pixelSize() * kButtonLineAdvance;
    const qreal ascent = QFontMetricsF(font()).ascent();
    const qreal inner = width() - 2 * kBevel;
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        // Place baselines one advance apart, independent of the face's
        // own ascent and descent.
        line.setPosition(QPointF(kBevel, lines * advance - ascent + line.ascent()));
        ++lines;
    }
    layout.endLayout();
    // Centre the block of lines, measured on its ink, inside the face.
    const QRectF ink = inkBounds(layout);
    const qreal shift = (height() - ink.height()) / 2 - ink.top();
    painter.setPen(isEnabled() ? QColor(20, 20, 24) : QColor(128, 128, 128));
    layout.draw(&painter, origin + QPointF(0, shift));
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect face = rect();
    const bool down = isDown();
    painter.fillRect(face, QColor(kButtonFace));
    // Windows-style bevel: light from the top left, dark at the bottom right;
    // pressed, the face sinks.
    const QColor light(255, 255, 255), shadow(128, 128, 128), dark(40, 40, 40);
    const int r = face.right(), b = face.bottom();
    painter.setPen(down ? dark : light);
    painter.drawLine(0, 0, r - 1, 0);
    painter.drawLine(0, 0, 0, b - 1);
    painter.setPen(down ? light : dark);
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
    painter.setPen(shadow);
    if (down) {
        painter.drawLine(1, 1, r - 1, 1);
        painter.drawLine(1, 1, 1, b - 1);
    } else {
        painter.drawLine(1, b - 1, r - 1, b - 1);
        painter.drawLine(r - 1, 1, r - 1, b - 1);
    }
    painter.save();
    painter.setClipRect(face.adjusted(kBevel, kBevel, -kBevel, -kBevel));
    drawText(painter, down ? QPointF(1, 1) : QPointF(0, 0));
    painter.restore();
    if (hasFocus()) {
        QPen dotted(QColor(20, 20, 24), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(face.adjusted(kBevel + 1, kBevel + 1, -kBevel - 2, -kBevel - 2));
    }
}

PourButton::PourButton(const ControlDesign &design, QWidget *parent) : FaceButton(design, parent)
{
    setMouseTracking(true);
}

void PourButton::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    QPushButton::mouseMoveEvent(event);
    // Keep the move here: an ignored move would travel on to the window,
    // whose moves hide the hints.
    event->accept();
}
