// The font prefetch runs on a thread of its own, started with POSIX threads
// rather than std::thread so that its stack can be small and a failure to
// start it is a status to act on, not an exception.
#include "fontprefetch.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <sys/resource.h>

namespace {

// FcInit and QFontDatabase need far less; the default would reserve 8 MiB.
constexpr size_t kStackSize = 512 * 1024;

// A second thread costs address space (its stack, and a malloc arena of
// its own that glibc reserves at 64 MiB). Where the address space is
// limited, that room may be what Qt's own threads need later, and the
// prefetch only saves time, so it is left out there.
bool addressSpaceLimited()
{
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

} // namespace

FontPrefetch::FontPrefetch()
{
    if (addressSpaceLimited())
        return;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    pthread_attr_setstacksize(&attributes, kStackSize);
    m_started = pthread_create(&m_thread, &attributes, &FontPrefetch::run, this) == 0;
    pthread_attr_destroy(&attributes);
}

FontPrefetch::~FontPrefetch()
{
    finish();
}

void *FontPrefetch::run(void *self)
{
    auto *prefetch = static_cast<FontPrefetch *>(self);
    FcInit();
    prefetch->m_go.acquire();
    // Qt's font database reads fontconfig's font list: the controls lay out
    // their texts with it. (QFontDatabase may be used from any thread.)
    if (prefetch->m_withApplication)
        QFontDatabase::families();
    return nullptr;
}

void FontPrefetch::applicationReady()
{
    if (!m_started)
        return;
    m_withApplication = true;
    m_go.release();
}

void FontPrefetch::finish()
{
    if (!m_started)
        return;
    if (!m_withApplication)
        m_go.release();
    pthread_join(m_thread, nullptr);
    m_started = false;
}
