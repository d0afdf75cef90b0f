// Image boxes over QLabel, which shares the QPixmap it is given (and tells
// screen readers that the box shows a picture).
#include "imagebox.h"

#include <QPainter>

#include <utility>

ImageBox::ImageBox(const ControlDesign &design, QWidget *parent)
    : QLabel(parent), m_stretch(design.stretch)
{
    setObjectName(objectNameOf(design));
    setGeometry(pixelRect(design));
    // A new picture asks for no relayout of the window.
    setFixedSize(size());
    setScaledContents(design.stretch);
    setFocusPolicy(Qt::NoFocus);
    // Keeps the pointer's moves from the window, which would hide the
    // arrows (the rule is in puzzlewindow.h).
    setAttribute(Qt::WA_NoMousePropagation);
    setVisible(design.visible);
}

void ImageBox::setPicture(const QPixmap &picture)
{
    m_makePicture = nullptr;
    // Showing the picture already shown changes nothing on screen.
    if (picture.cacheKey() == pixmap().cacheKey())
        return;
    setPixmap(picture);
    if (!m_stretch && !picture.isNull())
        setFixedSize(picture.deviceIndependentSize().toSize());
}

void ImageBox::setPictureWhenNeeded(std::function<QPixmap()> make)
{
    m_makePicture = std::move(make);
    if (isVisible())
        picture();
}

QPixmap ImageBox::picture()
{
    if (m_makePicture)
        setPicture(std::exchange(m_makePicture, nullptr)());
    return pixmap();
}

// Made before it shows, so that a screen reader told of the box finds a
// picture in it.
void ImageBox::showEvent(QShowEvent *event)
{
    picture();
    QLabel::showEvent(event);
}

// Draws the shared picture itself: QLabel would keep a scaled copy of a
// stretched picture, made while playing.
void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap shown = pixmap();
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), shown);
    } else {
        painter.drawPixmap(0, 0, shown);
    }
}
