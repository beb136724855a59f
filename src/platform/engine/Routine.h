#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// What a routine waits for before its body runs again.
struct Wait {
    enum class Kind : std::uint8_t { NextFrame, Seconds, Until, Done };
    Kind Type = Kind::Done;
    double SecondsToWait = 0;
    std::function<bool()> Condition;

    // Resume in the next frame.
    static Wait NextFrame() { return {Kind::NextFrame, 0, {}}; }
    // Resume in the first frame whose game time is at least `seconds` later than now.
    static Wait Seconds(double seconds) { return {Kind::Seconds, seconds, {}}; }
    // Resume in the first later frame in which `condition` is true (checked once per frame).
    static Wait Until(std::function<bool()> condition) { return {Kind::Until, 0, std::move(condition)}; }
    // The routine is finished.
    static Wait Done() { return {Kind::Done, 0, {}}; }
};

// A routine is a small state machine: the body runs once when the routine starts and again each time
// its wait is over, and returns the next wait. State lives in the captures or the component.
using RoutineBody = std::function<Wait()>;

// 0 means no routine.
using RoutineId = std::uint64_t;

// An explicit list of steps, for routines without branches: do, wait, do, ...
class RoutineSteps {
public:
    RoutineSteps& Do(std::function<void()> action);
    RoutineSteps& WaitSeconds(double seconds);
    RoutineSteps& WaitFrame();
    RoutineSteps& WaitUntil(std::function<bool()> condition);
    // The body that runs the steps in order (steps without a wait between them run in the same frame).
    RoutineBody Build() const;

private:
    struct Step {
        std::function<void()> Action;  // set for an action step
        Wait Pause;                    // used when Action is empty
    };
    std::vector<Step> steps;
};

}  // namespace Engine
