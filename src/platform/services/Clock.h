#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    // When a pending callback runs: its due time and the first frame that may run it.
    struct Timing {
        double Due = 0.0;
        std::uint64_t ReadyFrame = 0;
    };
    // Puts a callback back exactly where it was (restoring a saved run): due at `timing.Due`, not
    // before frame `timing.ReadyFrame`. Callbacks put back in their old order keep their old order.
    CallbackId ScheduleAt(Timing timing, std::function<void()> callback);
    // The timing of a pending callback; nothing for an unknown or finished one.
    std::optional<Timing> TimingOf(CallbackId id) const;
    // The earliest due time of all pending callbacks; nothing when none is pending.
    std::optional<double> NextDue() const;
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
    // One frame that starts exactly at `time` (a jump to the next pending time instead of fixed
    // steps); a time before the current one is taken as the current one.
    void AdvanceTo(double time);
    // Sets the time, the frame count and the last frame's duration as they were (restoring a saved
    // run); pending callbacks are not touched.
    void SetNow(double time, std::uint64_t frameCount, double deltaTime);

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

// This thread's game clock: the engine's frames step it and the game scene's run plays on it; a run
// of the tools keeps a clock of its own.
Clock& GameClock();

// Cancels the callbacks it scheduled when it goes away, so no callback outlives its owner.
class ScheduleGroup {
public:
    ScheduleGroup() = default;
    explicit ScheduleGroup(Clock& clock) : clock(&clock) {}
    ~ScheduleGroup() { CancelAll(); }
    ScheduleGroup(const ScheduleGroup&) = delete;
    ScheduleGroup& operator=(const ScheduleGroup&) = delete;

    Clock::CallbackId Schedule(double delaySeconds, std::function<void()> callback);
    Clock::CallbackId ScheduleAt(Clock::Timing timing, std::function<void()> callback);
    void CancelAll();
    // True while a callback of this group waits to run.
    bool HasPending() const;
    bool IsPending(Clock::CallbackId id) const { return clock->IsPending(id); }
    std::optional<Clock::Timing> TimingOf(Clock::CallbackId id) const { return clock->TimingOf(id); }

private:
    static constexpr size_t PruneAt = 8;
    void Prune();

    Clock* clock = &GameClock();
    std::vector<Clock::CallbackId> ids;
};

}  // namespace Platform
