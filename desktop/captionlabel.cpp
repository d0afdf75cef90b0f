// Label drawing with QTextLayout: QLabel aligns by the text's own direction
// and cannot be told to keep Arabic right-aligned in a box of fixed size.
#include "captionlabel.h"

#include "fonts.h"
#include "righttoleft.h"

#include <QPaintEvent>
#include <QPainter>

CaptionLabel::CaptionLabel(const ControlDesign &design, QWidget *parent)
    : QLabel(parent), m_align(design.align), m_designText(QString::fromUtf8(design.text))
{
    setObjectName(objectNameOf(design));
    setGeometry(pixelRect(design));
    // The box never changes size, so a new text asks for no relayout of
    // the window.
    setFixedSize(size());
    setFont(fontFor(design.font));
    setLayoutDirection(Qt::RightToLeft);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    // Keeps the pointer's moves from the window, which would hide the
    // arrows (the rule is in puzzlewindow.h).
    setAttribute(Qt::WA_NoMousePropagation);
    QPalette colours = palette();
    if (design.textColour)
        colours.setColor(QPalette::WindowText, QColor(design.textColour));
    setPalette(colours);
    // Only the move count has an opaque background, and it is never shown.
    setAutoFillBackground(!design.textColour);
    setVisible(design.visible);
}

void CaptionLabel::layOutDesignText() const
{
    if (!isHidden())
        layOut(m_designText);
}

void CaptionLabel::setDesignText()
{
    setText(m_designText);
}

void CaptionLabel::setCaption(const QString &caption)
{
    setText(caption);
    emit captionChanged();
}

void CaptionLabel::layOut(const QString &text) const
{
    m_layout.setText(text);
    m_layout.setFont(font());
    m_layoutWidth = width();
    wrapRightToLeft(m_layout, m_align == TextAlign::Right ? Qt::AlignRight | Qt::AlignAbsolute
                                                          : Qt::AlignHCenter);
    setLatinRuns(m_layout);
    // Each line is as tall as its faces' ascent and descent, without the
    // leading and rounding QTextLayout would add: the Arabic face's line
    // spacing wherever Arabic is set. Its metrics come from the laid-out
    // line: asking QFontMetricsF would load a further font engine (the
    // Arabic face has no Latin, so Qt keeps a separate one for common
    // characters).
    qreal y = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
    }
    m_layout.endLayout();
    // A single line taller than its box (the large success word) is centred
    // on its ink, so that neither the top nor the bottom of a letter is cut.
    m_shift = QPointF();
    if (m_layout.lineCount() == 1 && m_layout.lineAt(0).height() > height()) {
        const QRectF ink = inkBounds(m_layout);
        m_shift.setY((height() - ink.height()) / 2 - ink.top());
    }
}

// QLabel::setText is not virtual: compare, so that a text set through it is
// laid out as well.
void CaptionLabel::ensureLaidOut() const
{
    if (m_layoutWidth != width() || m_layout.text() != text() || m_layout.font() != font())
        layOut(text());
}

void CaptionLabel::drawCaption(QPainter &painter, QPointF origin) const
{
    ensureLaidOut();
    painter.setPen(palette().color(QPalette::WindowText));
    m_layout.draw(&painter, origin + m_shift);
}

QStringList CaptionLabel::faceFamilies() const
{
    ensureLaidOut();
    return familiesOf(m_layout);
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(event->rect(), palette().window());
    painter.setClipRect(rect());
    drawCaption(painter, QPointF(0, 0));
}
