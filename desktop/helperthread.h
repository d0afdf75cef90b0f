// Threads that only do start-up work ahead of the main thread: the game
// runs the same without them, only later.
#pragma once

#include <functional>
#include <thread>

// Runs `work` on a new thread, or returns a thread that is not joinable
// where none can be had: where the address space is limited (a thread's
// stack and glibc's malloc arena for it may be the room Qt's own threads
// need later), or where the system refuses one.
std::thread startHelperThread(std::function<void()> work);
