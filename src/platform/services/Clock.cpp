#include "platform/services/Clock.h"

#include <algorithm>

namespace Platform {

// Each thread has a clock of its own (the engine's is the main thread's), so level runs on other
// threads never share one.
Clock& GameClock() {
    thread_local Clock clock;
    return clock;
}

Clock::CallbackId Clock::Schedule(double delaySeconds, std::function<void()> callback) {
    const CallbackId id = nextId++;
    pending.push_back(Entry{id, time + std::max(0.0, delaySeconds), frameCount + 1, std::move(callback)});
    return id;
}

Clock::CallbackId Clock::ScheduleAt(Timing timing, std::function<void()> callback) {
    const CallbackId id = nextId++;
    pending.push_back(Entry{id, timing.Due, timing.ReadyFrame, std::move(callback)});
    return id;
}

std::optional<Clock::Timing> Clock::TimingOf(CallbackId id) const {
    for (const Entry& entry : pending) {
        if (entry.Id == id) {
            return Timing{entry.Due, entry.ReadyFrame};
        }
    }
    return std::nullopt;
}

std::optional<double> Clock::NextDue() const {
    std::optional<double> earliest;
    for (const Entry& entry : pending) {
        if (!earliest || entry.Due < *earliest) {
            earliest = entry.Due;
        }
    }
    return earliest;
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

void Clock::AdvanceTo(double to) {
    const double target = to > time ? to : time;
    deltaTime = target - time;
    time = target;
    ++frameCount;
    RunDue();
}

void Clock::SetNow(double newTime, std::uint64_t newFrameCount, double newDeltaTime) {
    time = newTime;
    frameCount = newFrameCount;
    deltaTime = newDeltaTime;
}

void Clock::Reset() {
    time = 0.0;
    deltaTime = 0.0;
    frameCount = 0;
    pending.clear();
}

Clock::CallbackId ScheduleGroup::Schedule(double delaySeconds, std::function<void()> callback) {
    Prune();
    const Clock::CallbackId id = clock->Schedule(delaySeconds, std::move(callback));
    ids.push_back(id);
    return id;
}

Clock::CallbackId ScheduleGroup::ScheduleAt(Clock::Timing timing, std::function<void()> callback) {
    Prune();
    const Clock::CallbackId id = clock->ScheduleAt(timing, std::move(callback));
    ids.push_back(id);
    return id;
}

void ScheduleGroup::Prune() {
    // Forget ids that have already run, so the list stays short. A few of them cost less kept than
    // looked up on every schedule: ids are never reused, so one that ran is never pending again.
    if (ids.size() < PruneAt) {
        return;
    }
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](Clock::CallbackId id) { return !clock->IsPending(id); }),
              ids.end());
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
