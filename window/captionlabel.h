// A label whose Caption change runs its handler inside the write, and which
// sets its text right to left, wrapped at blanks and clipped to its box.
#pragma once

#include "controltable.h"

#include <QLabel>

class QTextLayout;

class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const ControlDesign &design, QWidget *parent);

    QString caption() const { return text(); }
    // Sets the text and raises captionChanged before returning, also when
    // the text is the same as before.
    void setCaption(const QString &caption);

    // Draws the caption with the label's top-left corner at origin. Tests
    // draw unclipped into a larger image to prove that the text fits.
    void drawCaption(QPainter &painter, QPointF origin) const;

signals:
    void captionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextAlign m_align;
};
