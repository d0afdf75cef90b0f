// The memory the first paint touches, touched first on the second core.
//
// The first paint writes every pixel of the window's frame buffer and reads
// the pictures it shows, memory the program has not used before. The kernel
// hands such memory out page by page as it is first touched, and on some
// machines (virtual ones above all) that costs more than the paint itself:
// 6 of the 9 ms of the first paint here. While the main thread lays out the
// texts, a second thread touches every page the first paint will use, so
// the paint finds them ready.
#pragma once

#include <QtGlobal>

#include <span>
#include <thread>
#include <vector>

class QWidget;

class FirstFrameWarmUp {
public:
    // window: a top-level window with its native window created; pictures:
    // the pixels the first frame draws. Returns at once.
    FirstFrameWarmUp(QWidget &window, std::vector<std::span<const uchar>> pictures);
    // Waits until every page has been touched.
    ~FirstFrameWarmUp() = default;

    FirstFrameWarmUp(const FirstFrameWarmUp &) = delete;
    FirstFrameWarmUp &operator=(const FirstFrameWarmUp &) = delete;

private:
    std::jthread m_thread;
};
