// The font prefetch, on a thread of its own that the game can do without.
#include "fontprefetch.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <sys/resource.h>

#include <system_error>

namespace {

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
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: Qt reads the fonts when it needs them.
    }
}

FontPrefetch::~FontPrefetch()
{
    finish();
}

void FontPrefetch::run()
{
    FcInit();
    m_go.acquire();
    // Qt's font database reads fontconfig's font list: the controls lay out
    // their texts with it. (QFontDatabase may be used from any thread.)
    if (m_withApplication)
        QFontDatabase::families();
}

void FontPrefetch::applicationReady()
{
    if (!m_thread.joinable())
        return;
    m_withApplication = true;
    m_go.release();
}

void FontPrefetch::finish()
{
    if (!m_thread.joinable())
        return;
    if (!m_withApplication)
        m_go.release();
    m_thread.join();
}
