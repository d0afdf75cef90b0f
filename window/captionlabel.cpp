// Label drawing with QTextLayout: QLabel aligns by the text's own direction
// and cannot be told to keep Arabic right-aligned in a box of fixed size.
#include "captionlabel.h"

#include "fonts.h"
#include "righttoleft.h"

#include <QPainter>
#include <QTextLayout>

CaptionLabel::CaptionLabel(const ControlDesign &design, QWidget *parent)
    : QLabel(QString::fromUtf8(design.text), parent), m_align(design.align)
{
    setObjectName(design.objectName());
    setGeometry(design.pixelRect());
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

void CaptionLabel::drawCaption(QPainter &painter, QPointF origin) const
{
    const QFont face = font();
    QTextLayout layout(text(), face);
    wrapRightToLeft(layout, m_align == TextAlign::Right ? Qt::AlignRight | Qt::AlignAbsolute
                                                        : Qt::AlignHCenter);
    setLatinRuns(layout);
    const QFontMetricsF metrics(face);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    // A single line taller than its box (the large success word) is centred
    // on its ink, so that neither the top nor the bottom of a letter is cut.
    qreal shift = 0;
    if (layout.lineCount() == 1 && y > height()) {
        const QRectF ink = inkBounds(layout);
        shift = (height() - ink.height()) / 2 - ink.top();
    }
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, origin + QPointF(0, shift));
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().window());
    painter.setClipRect(rect());
    drawCaption(painter, QPointF(0, 0));
}
