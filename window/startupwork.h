// Start-up work that needs no window, done on the second core while the
// main thread connects to the display and builds the controls, so that
// neither the controls' text layout nor the first paint waits for it.
#pragma once

#include <atomic>
#include <cstddef>
#include <semaphore>
#include <span>
#include <thread>

class StartupWork {
public:
    // Grows the main thread's heap by what the start will use and has the
    // kernel map it in, then reads the font configuration (fontconfig's
    // files and font cache); none of it needs Qt.
    StartupWork();
    ~StartupWork();
    StartupWork(const StartupWork &) = delete;
    StartupWork &operator=(const StartupWork &) = delete;

    // Once the QApplication exists: fills Qt's font database from that
    // configuration.
    void applicationReady();
    // Waits for all of it; call while the application exists (after the
    // window is shown). Without applicationReady() only the font
    // configuration is waited for.
    void finish();

private:
    void run();

    std::span<std::byte> m_startHeap; // the main heap's fresh top, or empty
    std::binary_semaphore m_go{0};
    std::atomic<bool> m_withApplication{false};
    std::thread m_thread;
};
