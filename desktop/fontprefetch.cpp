// The font prefetch, on a thread of its own that the game can do without.
#include "fontprefetch.h"

#include "helperthread.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

FontPrefetch::FontPrefetch() : m_thread(startHelperThread([this] { run(); })) {}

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
