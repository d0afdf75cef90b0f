// Button drawing. Fusion would turn the face colour into a gradient, and
// QPushButton never wraps its text; the faces here are 49 x 33 pixels.
#include "facebutton.h"

#include "fonts.h"
#include "righttoleft.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// Line advance as a share of the pixel size: the button texts carry no
// vowel marks, so the face's generous spacing for them is not needed.
constexpr qreal kButtonLineAdvance = 1.2;
constexpr int kBevel = 2;

bool pressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FaceButton::FaceButton(const ControlDesign &design, QWidget *parent)
    : QPushButton(parent), m_tabIndex(design.tabIndex), m_designText(QString::fromUtf8(design.text))
{
    setObjectName(objectNameOf(design));
    setGeometry(pixelRect(design));
    setFont(fontFor(design.font));
    // The face covers the whole box: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setDefault(false);
    setVisible(design.visible);
}

void FaceButton::layOutDesignText() const
{
    layOut(m_designText);
}

void FaceButton::setDesignText()
{
    setText(m_designText);
}

void FaceButton::layOut(const QString &text) const
{
    m_layout.setText(text);
    m_layout.setFont(font());
    wrapRightToLeft(m_layout, Qt::AlignHCenter);
    setLatinRuns(m_layout);
    const qreal advance = font().pixelSize() * kButtonLineAdvance;
    const qreal inner = width() - 2 * kBevel;
    m_layout.beginLayout();
    int lines = 0;
    qreal ascent = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(inner);
        // Place baselines one advance apart, independent of the face's
        // own ascent and descent (taken from the first line: asking
        // QFontMetricsF would load a further font engine).
        if (lines == 0)
            ascent = line.ascent();
        line.setPosition(QPointF(kBevel, lines * advance - ascent + line.ascent()));
        ++lines;
    }
    m_layout.endLayout();
    // Centre the block of lines, measured on its ink, inside the face.
    const QRectF ink = inkBounds(m_layout);
    m_shift = (height() - ink.height()) / 2 - ink.top();
}

void FaceButton::drawText(QPainter &painter, QPointF origin) const
{
    if (m_layout.text() != text() || m_layout.font() != font())
        layOut(text());
    painter.setPen(isEnabled() ? QColor(20, 20, 24) : QColor(128, 128, 128));
    m_layout.draw(&painter, origin + QPointF(0, m_shift));
}

QStringList FaceButton::faceFamilies() const
{
    if (m_layout.text() != text() || m_layout.font() != font())
        layOut(text());
    return familiesOf(m_layout);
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

// A held key must press the button once. X repeats a held key either as
// presses alone or as pairs of release and press that carry one timestamp;
// Qt marks most pairs as auto-repeats, but not one whose press it has not yet
// read when the release arrives. So the button is pressed when the key goes
// down, not when it comes up, and a press is a repeat while the key is down
// or when it bears the time of the release before it. Synthetic events carry
// no time (0), so their timestamps never match.
void FaceButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Arrow keys go to the window, which moves the focus by the screen;
    // Qt's buttons would move it along the tab chain, which in this
    // right-to-left window sends Left to the right.
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        event->ignore();
        return;
    }
    if (!pressesButton(key)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool repeat =
        event->isAutoRepeat() || key == m_keyDown ||
        (key == m_releasedKey && event->timestamp() != 0 && event->timestamp() == m_releaseTime);
    m_keyDown = key;
    if (!repeat)
        click();
}

void FaceButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!pressesButton(event->key())) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    m_keyDown = 0;
    m_releasedKey = event->key();
    m_releaseTime = event->timestamp();
}

// A key let go elsewhere never comes back here as a release.
void FaceButton::focusOutEvent(QFocusEvent *event)
{
    m_keyDown = 0;
    QPushButton::focusOutEvent(event);
}

void FaceButton::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    // A drag that started here keeps its moves from the window, which would
    // hide the arrows (the rule is in puzzlewindow.h).
    if (event->buttons() != Qt::NoButton)
        event->accept();
}

PourButton::PourButton(const ControlDesign &design, QWidget *parent) : FaceButton(design, parent)
{
    setMouseTracking(true);
}

void PourButton::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    FaceButton::mouseMoveEvent(event);
    // Kept from the window, which would hide the arrow again (the rule is in
    // puzzlewindow.h).
    event->accept();
}
