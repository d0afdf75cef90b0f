// Choosing a picture's drawing for the screen, and decoding the dense
// background on a thread of its own that the game can do without.
#include "windowpictures.h"

#include "helperthread.h"

#include <QGuiApplication>

const PictureData &pictureDataFor(PictureId id)
{
    const bool dense = qApp->devicePixelRatio() > 1.0;
    return pictureData(id, dense && id.hasDenseDrawing() ? 2 : 1);
}

QPixmap picture(PictureId id)
{
    return QPixmap::fromImage(pictureDataFor(id).image(), Qt::NoOpaqueDetection);
}

BackgroundPrefetch::BackgroundPrefetch()
{
    const PictureData &data = pictureDataFor(PictureId::background());
    if (data.pixels)
        return;
    // Only the image is decoded there: a QImage may be made on any thread,
    // a QPixmap only on the main one.
    m_thread = startHelperThread([this, &data] { m_decoded = data.image(); });
}

BackgroundPrefetch::~BackgroundPrefetch()
{
    if (m_thread.joinable())
        m_thread.join();
}

QPixmap BackgroundPrefetch::take()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_decoded.isNull())
        return picture(PictureId::background());
    return QPixmap::fromImage(std::exchange(m_decoded, QImage()), Qt::NoOpaqueDetection);
}
