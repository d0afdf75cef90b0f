// The second core's share of the start: fontconfig, Qt's font database and
// the session bus, one after the other on one thread (one thread also
// keeps their memory in one malloc arena).
#include "startupwork.h"

#include <QDBusConnection>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

StartupWork::StartupWork() : m_thread([this] { run(); }) {}

StartupWork::~StartupWork()
{
    finish();
}

void StartupWork::run()
{
    FcInit();
    m_go.acquire();
    if (!m_withApplication)
        return;
    // Qt's font database reads fontconfig's font list: the controls lay
    // out their texts with it.
    QFontDatabase::families();
    QDBusConnection::sessionBus();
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
    if (!m_withApplication)
        m_go.release();
    m_thread.join();
}
