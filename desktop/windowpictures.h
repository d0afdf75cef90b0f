// The window's pictures for the screen it is on, and the background decoded
// ahead on a second thread where the program does not carry its pixels.
#pragma once

#include "picturedata.h"

#include <QPixmap>

#include <thread>

// On a high-density screen every picture that has a double-resolution
// drawing comes from it rather than being blown up, and keeps its size in
// window pixels; the icon is drawn at one size only. Needs the application.
const PictureData &pictureDataFor(PictureId id);

// The picture for this screen: over the pixels packed into the program, or
// decoded from what it carries of it (deflated pixels or a PNG).
QPixmap picture(PictureId id);

// A dense screen's first frame draws the double background, which the
// program carries deflated rather than as pixels (8 MB). It is inflated on
// a second thread while the main thread builds the window, and taken when
// the first frame is painted.
class BackgroundPrefetch {
public:
    // Once the application exists. Starts decoding the background where the
    // program does not carry this screen's drawing of it as pixels;
    // elsewhere, or where no thread can be started, does nothing.
    BackgroundPrefetch();
    ~BackgroundPrefetch();
    BackgroundPrefetch(const BackgroundPrefetch &) = delete;
    BackgroundPrefetch &operator=(const BackgroundPrefetch &) = delete;

    // The background for this screen: the one decoded ahead, once its thread
    // is done, or else made now. Call on the main thread.
    QPixmap take();

private:
    QImage m_decoded; // written by the thread, read after the join
    std::thread m_thread;
};
