#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Game time and callbacks scheduled in game time. Whoever owns the frame loop (a backend, a test,
// the scenario runner) calls BeginFrame once per frame; nothing here reads the wall clock.
class Clock {
public:
    using CallbackId = std::uint64_t;

    // Game time at the start of the current frame, in seconds since the start.
    double Time() const { return time; }
    // Duration of the previous frame, in seconds.
    double DeltaTime() const { return deltaTime; }
    std::uint64_t FrameCount() const { return frameCount; }

    // Runs `callback` in the first frame whose start time is at least `delaySeconds` from now.
    // A delay of 0 runs it at the next frame. Callbacks never run inside Schedule itself.
    CallbackId Schedule(double delaySeconds, std::function<void()> callback);
    // Forgets a pending callback; unknown or already run ids are ignored.
    void Cancel(CallbackId id);
    void CancelAll();
    bool IsPending(CallbackId id) const;
    size_t PendingCount() const { return pending.size(); }

    // Starts a new frame `frameSeconds` after the previous one and runs every callback now due,
    // earliest due time first, then in scheduling order. Callbacks scheduled by these callbacks
    // with a zero delay wait for the next frame.
    void BeginFrame(double frameSeconds);
    // Runs the callbacks that are due at the current time without starting a frame.
    void RunDue();

    // Back to time 0 with nothing pending (a new process, or a test).
    void Reset();

private:
    struct Entry {
        CallbackId Id;
        double Due;
        std::uint64_t ReadyFrame;
        std::function<void()> Callback;
    };

    double time = 0.0;
    double deltaTime = 0.0;
    std::uint64_t frameCount = 0;
    CallbackId nextId = 1;
    std::vector<Entry> pending;
};

// The process's game clock.
Clock& GameClock();

// Cancels the callbacks it scheduled when it goes away, so no callback outlives its owner.
class ScheduleGroup {
public:
    ScheduleGroup() = default;
    explicit ScheduleGroup(Clock& clock) : clock(&clock) {}
    ~ScheduleGroup() { CancelAll(); }
    ScheduleGroup(const ScheduleGroup&) = delete;
    ScheduleGroup& operator=(const ScheduleGroup&) = delete;

    void Schedule(double delaySeconds, std::function<void()> callback);
    void CancelAll();
    // True while a callback of this group waits to run.
    bool HasPending() const;

private:
    Clock* clock = &GameClock();
    std::vector<Clock::CallbackId> ids;
};

}  // namespace Platform
