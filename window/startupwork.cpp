// The second core's share of the start: the main thread's heap, then
// fontconfig, then Qt's font database, one after the other on one thread
// (one thread also keeps their memory in one malloc arena). The session
// bus stays with the main thread: Qt 6.4's QDBusConnection::sessionBus()
// called from two threads at once can deadlock, and the accessibility
// bridge calls it on the main thread.
#include "startupwork.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace {

// The main thread's heap grows by about 1.2 MiB from here to the first
// frame (Qt's application, the controls, the font engines). Fresh heap
// pages cost a page fault each when first written, some 300 of them on
// the main thread's path, and a page fault can cost 10 us on a virtual
// machine. So the heap grows by that much at once, and the second core
// asks the kernel to map it in while the main thread gets on.
constexpr size_t kStartHeap = 1024 * 1024;
// glibc's own padding, for the rest of the game.
constexpr int kDefaultTopPad = 128 * 1024;

std::span<std::byte> reserveStartHeap()
{
    // Each growth of the heap takes this much more than asked for, and
    // malloc keeps that much free at the top instead of giving it back.
    if (mallopt(M_TOP_PAD, int(kStartHeap)) != 1)
        return {};
    auto *const before = static_cast<std::byte *>(sbrk(0));
    // Blocks below malloc's mmap threshold come from the heap; the first
    // that does not fit makes it grow. Where malloc is not glibc's on the
    // heap (under a sanitizer, say), the break does not move.
    std::array<void *volatile, 4> blocks{};
    for (void *volatile &block : blocks)
        if (static_cast<std::byte *>(sbrk(0)) == before)
            block = std::malloc(120 * 1024);
    for (void *block : blocks)
        std::free(block);
    auto *const after = static_cast<std::byte *>(sbrk(0));
    if (after <= before)
        return {};
    // The top of the heap is free and at least kStartHeap long.
    return {after - kStartHeap, kStartHeap};
}

} // namespace

StartupWork::StartupWork() : m_startHeap(reserveStartHeap()), m_thread([this] { run(); }) {}

StartupWork::~StartupWork()
{
    finish();
}

void StartupWork::run()
{
    // Maps the pages without writing to them: the main thread may be
    // allocating from them already. Older kernels than 5.14 refuse; then
    // the main thread faults them in itself, as before.
    if (!m_startHeap.empty())
        madvise(m_startHeap.data(), m_startHeap.size(), MADV_POPULATE_WRITE);
    FcInit();
    m_go.acquire();
    if (!m_withApplication)
        return;
    // Qt's font database reads fontconfig's font list: the controls lay
    // out their texts with it.
    QFontDatabase::families();
}

void StartupWork::applicationReady()
{
    m_withApplication = true;
    m_go.release();
}

void StartupWork::finish()
{
    if (!m_thread.joinable())
        return;
    if (!m_startHeap.empty())
        mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!m_withApplication)
        m_go.release();
    m_thread.join();
}
