// A picture in a fixed box. With stretch the picture fills the box; without
// it the box takes the picture's size, its top-left corner staying put.
#pragma once

#include "designedge.h"

#include <QLabel>

#include <functional>

class ImageBox : public QLabel {
    Q_OBJECT

public:
    ImageBox(const ControlDesign &design, QWidget *parent);

    // The picture is shared with whoever else holds it, never copied.
    void setPicture(const QPixmap &picture);
    // The picture, made by `make` when it is first needed: when the box is
    // shown or its picture is asked for. A picture the player never sees is
    // never decoded.
    void setPictureWhenNeeded(std::function<QPixmap()> make);
    // The picture, made now if it was still waiting.
    QPixmap picture();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_stretch;
    std::function<QPixmap()> m_makePicture;
};
