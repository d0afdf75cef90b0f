#include "firstframe.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// The window's frame buffer, made now rather than at the first paint. Only
// where it is an image in this process's memory as soon as it is sized:
// on X11 (shared memory with the server) and offscreen. Wayland makes its
// buffers at the first paint.
std::span<uchar> frameBuffer(QWidget &window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen"))
        return {};
    QBackingStore *store = window.backingStore();
    if (!store)
        return {};
    // The first paint keeps a buffer that already has the window's size.
    store->resize(window.size());
    auto *image = dynamic_cast<QImage *>(store->paintDevice());
    if (!image || image->isNull())
        return {};
    return {image->bits(), size_t(image->sizeInBytes())};
}

void populate(const void *start, size_t size, int advice)
{
    if (size == 0)
        return;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = uintptr_t(start) & ~(page - 1);
    // The pages around the range belong to the same mappings, so asking for
    // them too is harmless.
    madvise(reinterpret_cast<void *>(first), uintptr_t(start) + size - first, advice);
}

} // namespace

FirstFrameWarmUp::FirstFrameWarmUp(QWidget &window, std::vector<std::span<const uchar>> pictures)
{
    const std::span<uchar> frame = frameBuffer(window);
    m_thread = std::jthread([frame, pictures = std::move(pictures)] {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        // One system call asks for all the pages at once (Linux 5.14 and
        // later; older kernels refuse it and the loops do all the work).
        // The loops then touch each page, which on a virtual machine also
        // fills the host's tables for it.
        populate(frame.data(), frame.size(), MADV_POPULATE_WRITE);
        // What the buffer holds before the first paint does not matter.
        for (size_t offset = 0; offset < frame.size(); offset += page)
            frame[offset] = 0;
        for (const std::span<const uchar> pixels : pictures) {
            populate(pixels.data(), pixels.size(), MADV_POPULATE_READ);
            const volatile uchar *read = pixels.data();
            for (size_t offset = 0; offset < pixels.size(); offset += page)
                (void)read[offset];
        }
    });
}
