// Push buttons with a flat grey face, a bevel, a focus cue and their text
// wrapped right to left onto as many lines as the small faces need. Space,
// Enter and keypad Enter press a focused button once per key press, and a
// drag that starts on a button stays with it.
#pragma once

#include "designedge.h"

#include <QPushButton>
#include <QTextLayout>

class FaceButton : public QPushButton {
    Q_OBJECT

public:
    // The button starts without text: the window lays out the design's text
    // (layOutDesignText) and then sets it (setDesignText), each for all
    // controls in turn; see PuzzleWindow::setTexts.
    FaceButton(const ControlDesign &design, QWidget *parent);
    void layOutDesignText() const;
    void setDesignText();

    // Its place in the window's tab order.
    int tabIndex() const { return m_tabIndex; }

    // Draws the text inside the face whose top-left corner is at origin.
    // Tests draw unclipped into a larger image to prove that it fits.
    void drawText(QPainter &painter, QPointF origin) const;
    // The families of the faces the text is drawn with, sorted.
    QStringList faceFamilies() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The text is shaped and broken into lines once, not at every paint.
    void layOut(const QString &text) const;

    int m_tabIndex;
    int m_keyDown = 0; // the pressing key held down now, or 0
    // The last release of a pressing key, by the window system's clock.
    int m_releasedKey = 0;
    quint64 m_releaseTime = 0;
    QString m_designText;
    mutable QTextLayout m_layout;
    mutable qreal m_shift = 0;
};

// A pour button also tells the window whenever the pointer moves over it,
// with or without a mouse button held.
class PourButton : public FaceButton {
    Q_OBJECT

public:
    PourButton(const ControlDesign &design, QWidget *parent);

signals:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
