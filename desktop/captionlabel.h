// A label whose Caption change runs its handler inside the write, and which
// sets its text right to left, wrapped at blanks and clipped to its box.
#pragma once

#include "designedge.h"

#include <QLabel>
#include <QTextLayout>

class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    // The label starts without text: the window lays out the design's text
    // (layOutDesignText, for a shown label) and then sets it
    // (setDesignText), each for all controls in turn. Setting the first text
    // makes Qt connect to the accessibility bus; laying out needs the font
    // database. See PuzzleWindow::setTexts.
    CaptionLabel(const ControlDesign &design, QWidget *parent);
    void layOutDesignText() const;
    void setDesignText();

    QString caption() const { return text(); }
    // Sets the text and raises captionChanged before returning, also when
    // the text is the same as before.
    void setCaption(const QString &caption);

    // Draws the caption with the label's top-left corner at origin. Tests
    // draw unclipped into a larger image to prove that the text fits.
    void drawCaption(QPainter &painter, QPointF origin) const;
    // The families of the faces the caption is drawn with, sorted.
    QStringList faceFamilies() const;

signals:
    void captionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text is shaped and broken into lines once for each caption, not
    // at every paint.
    void layOut(const QString &text) const;
    void ensureLaidOut() const;

    TextAlign m_align;
    QString m_designText;
    mutable QTextLayout m_layout;
    mutable int m_layoutWidth = -1;
    mutable QPointF m_shift;
};
