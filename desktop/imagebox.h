// A picture in a fixed box. With stretch the picture fills the box; without
// it the box takes the picture's size, its top-left corner staying put.
#pragma once

#include "designedge.h"

#include <QLabel>

class ImageBox : public QLabel {
    Q_OBJECT

public:
    ImageBox(const ControlDesign &design, QWidget *parent);

    // The picture is shared with whoever else holds it, never copied.
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return pixmap(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_stretch;
};
