/*
 * Keeps waiting routines in one list and resumes each in a later frame once its wait is over.
 * Start runs a body at once and stores it only if it waits. Stop and StopOf only mark entries; Run
 * erases the marked ones after its loop, so its indexes stay valid while bodies start or stop
 * routines.
 */
#include "platform/engine/RoutineSystem.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine::Detail {

RoutineSystem& RoutineSystem::Get() {
    // Never destroyed: components still stop their routines while the process exits.
    static RoutineSystem* system = new RoutineSystem();
    return *system;
}

RoutineId RoutineSystem::Start(Component& owner, RoutineBody body) {
    const RoutineId id = nextRoutine++;
    // Both ids are read before the body runs, because the body may destroy its own component.
    const ObjectId componentId = owner.Id();
    const ObjectId objectId = owner.Owner().Id();
    Wait first = body();
    if (first.Type == Wait::Kind::Done || !IsAlive(componentId)) {
        return id;
    }
    Entry entry;
    entry.id = id;
    entry.owner = &owner;
    entry.component = componentId;
    entry.object = objectId;
    entry.body = std::move(body);
    // SecondsToWait is 0 for the other kinds of wait, so this time matters only for Seconds: 0.5
    // requested at 10.0 gives 10.5.
    entry.resumeAt = Time::Now() + first.SecondsToWait;
    entry.wait = std::move(first);
    // Run passes over the entry until a later frame than this one, so even a wait of zero seconds
    // ends in the next frame at the earliest.
    entry.yieldFrame = Time::FrameCount();
    routines.push_back(std::move(entry));
    return id;
}

void RoutineSystem::Stop(RoutineId id) {
    for (Entry& entry : routines) {
        if (entry.id == id) {
            entry.stopped = true;
        }
    }
}

void RoutineSystem::StopOf(ObjectId componentOrObject) {
    for (Entry& entry : routines) {
        if (entry.component == componentOrObject || entry.object == componentOrObject) {
            entry.stopped = true;
        }
    }
}

bool RoutineSystem::IsRunning(RoutineId id) const {
    // A stopped entry stays in the list until Run erases it, so finding the id is not enough.
    return std::any_of(routines.begin(), routines.end(),
                       [id](const Entry& entry) { return entry.id == id && !entry.stopped; });
}

void RoutineSystem::Run() {
    // Lets a wait end when rounding alone leaves the clock just short: 10.4999999999 counts as
    // 10.5.
    constexpr double epsilon = 1e-9;
    const std::uint64_t frame = Time::FrameCount();
    // Routines started by a body during this pass are appended past this count and are first
    // looked at in the next Run.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines[i].stopped) {
            continue;
        }
        // Ids are never reused, so a living id still names the component the routine started on.
        Component* component = IsAlive(routines[i].component) ? routines[i].owner : nullptr;
        // Deactivation ends a routine for good; activating the object again does not resume it.
        if (component == nullptr || component->IsDestroyed() || !component->Owner().ActiveInHierarchy()) {
            routines[i].stopped = true;
            continue;
        }
        if (frame <= routines[i].yieldFrame) {
            continue;
        }
        bool ready = false;
        switch (routines[i].wait.Type) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::Seconds:
                ready = Time::Now() + epsilon >= routines[i].resumeAt;
                break;
            case Wait::Kind::Until:
                ready = !routines[i].wait.Condition || routines[i].wait.Condition();
                break;
            case Wait::Kind::Done:
                ready = false;
                break;
        }
        if (!ready) {
            continue;
        }
        // Moved out for the call, because a Start inside the body can grow the list and relocate
        // the entry whose function is running.
        RoutineBody body = std::move(routines[i].body);
        Wait next = body();
        Entry& entry = routines[i];  // the list may have grown
        entry.body = std::move(body);
        // The body may have stopped its own routine, and that takes precedence over the wait it
        // returned.
        if (entry.stopped) {
            continue;
        }
        if (next.Type == Wait::Kind::Done) {
            entry.stopped = true;
        } else {
            entry.resumeAt = Time::Now() + next.SecondsToWait;
            entry.wait = std::move(next);
            entry.yieldFrame = frame;
        }
    }
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const Entry& e) { return e.stopped; }),
                   routines.end());
}

void RoutineSystem::Reset() {
    routines.clear();
}

}  // namespace Engine::Detail
