// The second core's share of the start: fontconfig, then Qt's font
// database, one after the other on one thread (one thread also keeps their
// memory in one malloc arena). The session bus stays with the main thread:
// Qt 6.4's QDBusConnection::sessionBus() called from two threads at once
// can deadlock, and the accessibility bridge calls it on the main thread.
#include "startupwork.h"

#include <QFontDatabase>
#include <QStringList>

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
