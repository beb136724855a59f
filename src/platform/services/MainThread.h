#pragma once

#include <functional>

namespace Platform {

// Where asynchronous work meets the main thread. The engine's frame calls Poll() once, first thing,
// for every backend; nothing else polls. Work that finishes on another thread calls Wake(), so a frame
// loop that sleeps while nothing animates runs its next frame at once.
class MainThread {
public:
    // Delivers what finished since the last call: the installed HTTP client's transfers, then the
    // task runner's jobs (their callbacks run here, on the calling thread).
    static void Poll();

    // Any thread. Runs the wake handler, if one is set.
    static void Wake();
    // The frame loop's way to be woken (it must be safe to call from any thread); empty for none.
    // One handler, not an event: there is one loop, and the call comes from worker threads.
    static void SetWakeHandler(std::function<void()> handler);
};

}  // namespace Platform
