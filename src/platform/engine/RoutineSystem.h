#pragma once

// Internal: the routines part of the engine. Game code does not include this.

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class Component;

namespace Detail {

// Runs the components' routines: a routine's body runs when it starts and again, in the routine phase
// of a later frame, each time its wait is over; it stops with its component's deactivation or
// destruction. Delayed calls (Component::Invoke) are not kept here: they are callbacks of the game
// clock, which runs them at the very start of the frame that is due.
class RoutineSystem {
public:
    static RoutineSystem& Get();

    // Runs `body` now; keeps it when it waits. Returns its id (also when it finished at once).
    RoutineId Start(Component& owner, RoutineBody body);
    void Stop(RoutineId id);
    // Stops the routines of a component, or of every component of an object.
    void StopOf(ObjectId componentOrObject);
    bool IsRunning(RoutineId id) const;
    // The routine phase of a frame: every routine whose wait is over runs its body once.
    void Run();
    bool Any() const { return !routines.empty(); }
    void Reset();

private:
    RoutineSystem() = default;
    ~RoutineSystem() = delete;

    struct Entry {
        RoutineId id = 0;
        Component* owner = nullptr;
        ObjectId component = 0;
        ObjectId object = 0;
        RoutineBody body;
        Wait wait;
        double resumeAt = 0;
        std::uint64_t yieldFrame = 0;
        bool stopped = false;
    };

    std::vector<Entry> routines;
    RoutineId nextRoutine = 1;
};

}  // namespace Detail
}  // namespace Engine
