// Reading the fonts while the main thread opens the display: fontconfig's
// configuration and font cache, then Qt's font database, on a second thread.
// The controls lay out their texts only once both are ready, so the main
// thread meanwhile connects to the display and builds the controls.
#pragma once

#include <semaphore>
#include <thread>

class FontPrefetch {
public:
    // Starts reading the font configuration. Where no thread can be started
    // (a limit on threads or on address space), does nothing: Qt then reads
    // the fonts itself on the main thread when the first text is laid out.
    FontPrefetch();
    ~FontPrefetch();
    FontPrefetch(const FontPrefetch &) = delete;
    FontPrefetch &operator=(const FontPrefetch &) = delete;

    // Once the QApplication exists: fills Qt's font database as well.
    void applicationReady();
    // Waits for the thread; call while the application still exists.
    void finish();

private:
    void run();

    std::binary_semaphore m_go{0};
    bool m_withApplication = false; // written before m_go is released
    std::thread m_thread;
};
