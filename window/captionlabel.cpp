// Label drawing with QTextLayout: QLabel aligns by the text's own direction
// and cannot be told to keep Arabic right-aligned in a box of fixed size.
#include "captionlabel.h"

#include "fonts.h"
#include "righttoleft.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

CaptionLabel::CaptionLabel(const ControlDesign &design, QWidget *parent)
    : QLabel(QString::fromUtf8(design.text), parent), m_align(design.align)
{
    setObjectName(design.objectName());
    setGeometry(design.pixelRect());
    // The box never changes size, so a new text asks for no relayout of
    // the window.
    setFixedSize(size());
    setFont(fontFor(design.font));
    setLayoutDirection(Qt::RightToLeft);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    // Moves over a shown control belong to it, also while a mouse button is
    // held: they must not reach the window and hide the pour hints.
    setAttribute(Qt::WA_NoMousePropagation);
    QPalette colours = palette();
    if (design.textColour)
        colours.setColor(QPalette::WindowText, QColor(design.textColour));
    setPalette(colours);
    // Only the move count has an opaque background, and it is never shown.
    setAutoFillBackground(!design.textColour);
    setVisible(design.visible);
}

void CaptionLabel::setCaption(const QString &caption)
{
    setText(caption);
    emit captionChanged();
}

void CaptionLabel::layOut() const
{
    // QLabel::setText is not virtual: compare, so that a text set through
    // it is laid out as well.
    if (m_laidOut && m_layout.text() == text())
        return;
    m_layout.setText(text());
    m_layout.setFont(font());
    wrapRightToLeft(m_layout, m_align == TextAlign::Right ? Qt::AlignRight | Qt::AlignAbsolute
                                                          : Qt::AlignHCenter);
    setLatinRuns(m_layout);
    // Lines follow each other at the Arabic face's spacing, whichever face
    // they use; a single line (an amount, the address) needs no spacing.
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width());
        if (line.lineNumber() > 0)
            line.setPosition(QPointF(0, line.lineNumber() * QFontMetricsF(font()).lineSpacing()));
    }
    m_layout.endLayout();
    // A single line taller than its box (the large success word) is centred
    // on its ink, so that neither the top nor the bottom of a letter is cut.
    m_shift = QPointF();
    if (m_layout.lineCount() == 1 && m_layout.lineAt(0).height() > height()) {
        const QRectF ink = inkBounds(m_layout);
        m_shift.setY((height() - ink.height()) / 2 - ink.top());
    }
    m_laidOut = true;
}

void CaptionLabel::drawCaption(QPainter &painter, QPointF origin) const
{
    layOut();
    painter.setPen(palette().color(QPalette::WindowText));
    m_layout.draw(&painter, origin + m_shift);
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(event->rect(), palette().window());
    painter.setClipRect(rect());
    drawCaption(painter, QPointF(0, 0));
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_laidOut = false;
    QLabel::changeEvent(event);
}

void CaptionLabel::resizeEvent(QResizeEvent *event)
{
    m_laidOut = false;
    QLabel::resizeEvent(event);
}
