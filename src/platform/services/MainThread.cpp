/*
 * Hands finished background work to the calling thread, and lets other threads wake the frame loop
 * through one handler slot shared under a mutex.
 */
#include "platform/services/MainThread.h"

#include <mutex>
#include <utility>

#include "platform/services/HttpClient.h"
#include "platform/services/TaskRunner.h"

namespace Platform {

namespace {

struct WakeSlot {
    std::mutex mutex;
    std::function<void()> handler;  // guarded by mutex
};

WakeSlot& Slot() {
    static WakeSlot slot;
    return slot;
}

}  // namespace

void MainThread::Poll() {
    Http().Poll();
    Tasks().Poll();
}

void MainThread::Wake() {
    WakeSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    // The handler runs with the mutex held, so it must not call Wake or SetWakeHandler itself, and
    // replacing it waits for a running call to end.
    if (slot.handler) {
        slot.handler();
    }
}

void MainThread::SetWakeHandler(std::function<void()> handler) {
    WakeSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.handler = std::move(handler);
}

}  // namespace Platform
