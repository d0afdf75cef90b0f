// Image boxes over QLabel, which shares the QPixmap it is given.
#include "imagebox.h"

ImageBox::ImageBox(const ControlDesign &design, QWidget *parent)
    : QLabel(parent), m_stretch(design.stretch)
{
    setObjectName(design.objectName());
    setGeometry(design.pixelRect());
    setScaledContents(design.stretch);
    setFocusPolicy(Qt::NoFocus);
    // Moves over a shown control belong to it, also while a mouse button is
    // held: they must not reach the window and hide the pour hints.
    setAttribute(Qt::WA_NoMousePropagation);
    setVisible(design.visible);
}

void ImageBox::setPicture(const QPixmap &picture)
{
    setPixmap(picture);
    if (!m_stretch && !picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
}
