#include "platform/services/Clock.h"

#include <algorithm>

namespace Platform {

Clock& GameClock() {
    static Clock clock;
    return clock;
}

Clock::CallbackId Clock::Schedule(double delaySeconds, std::function<void()> callback) {
    const CallbackId id = nextId++;
    pending.push_back(Entry{id, time + std::max(0.0, delaySeconds), frameCount + 1, std::move(callback)});
    return id;
}

void Clock::Cancel(CallbackId id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const Entry& e) { return e.Id == id; });
    if (it != pending.end()) {
        pending.erase(it);
    }
}

void Clock::CancelAll() {
    pending.clear();
}

bool Clock::IsPending(CallbackId id) const {
    return std::any_of(pending.begin(), pending.end(), [id](const Entry& e) { return e.Id == id; });
}

void Clock::BeginFrame(double frameSeconds) {
    deltaTime = frameSeconds;
    time += frameSeconds;
    ++frameCount;
    RunDue();
}

void Clock::RunDue() {
    // A tiny tolerance keeps sums of 1/60 s frames from missing a due time by rounding.
    constexpr double epsilon = 1e-9;
    for (;;) {
        auto best = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->ReadyFrame > frameCount || it->Due > time + epsilon) {
                continue;
            }
            if (best == pending.end() || it->Due < best->Due) {
                best = it;
            }
        }
        if (best == pending.end()) {
            return;
        }
        std::function<void()> callback = std::move(best->Callback);
        pending.erase(best);
        callback();
    }
}

void Clock::Reset() {
    time = 0.0;
    deltaTime = 0.0;
    frameCount = 0;
    pending.clear();
}

void ScheduleGroup::Schedule(double delaySeconds, std::function<void()> callback) {
    // Forget ids that have already run, so the list stays short.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](Clock::CallbackId id) { return !clock->IsPending(id); }),
              ids.end());
    const Clock::CallbackId id = clock->Schedule(delaySeconds, std::move(callback));
    ids.push_back(id);
}

bool ScheduleGroup::HasPending() const {
    return std::any_of(ids.begin(), ids.end(), [this](Clock::CallbackId id) { return clock->IsPending(id); });
}

void ScheduleGroup::CancelAll() {
    for (Clock::CallbackId id : ids) {
        clock->Cancel(id);
    }
    ids.clear();
}

}  // namespace Platform
