/*
 * Switches components on and off, runs their delayed calls by name, and passes routines on to the
 * routine system. A delayed call goes from the invokables list to the game clock, which later
 * finds the component by id and runs the entry with that name. The pendingInvokes list ties names
 * to clock callbacks, so calls can be cancelled or queried; entries that have already run stay in
 * it until the next prune.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSystem.h"
#include "platform/engine/RoutineSystem.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace Engine {

Component::Component() = default;

// Members not listed start at their defaults, so a copy has no owner, has not awoken and has no
// pending calls. The invokables can be shared in this way because each takes the component to act
// on as an argument, so the copy's entries run on the copy. The two no-update flags carry over
// what the base methods found out about the class.
Component::Component(const Component& other)
    : Object(other),
      typeName(other.typeName),
      cloneFunction(other.cloneFunction),
      pointerHandlerOf(other.pointerHandlerOf),
      roles(other.roles),
      enabled(other.enabled),
      noUpdate(other.noUpdate),
      noLateUpdate(other.noLateUpdate),
      invokables(other.invokables) {}

Component::~Component() {
    // Takes the remaining callbacks off the clock while the list of their ids still exists.
    CancelInvoke();
    Detail::ObjectSystem::Get().Forget(*this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Without an owner, before Awake, during destruction or on an inactive object, only the flag
    // changes and the object system is not called.
    if (owner == nullptr || !awoken || destroyed || !owner->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        Detail::ObjectSystem::Get().Enable(*this);
    } else {
        Detail::ObjectSystem::Get().Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner != nullptr && owner->ActiveInHierarchy();
}

void Component::Invoke(std::string_view methodName, double delaySeconds) {
    auto it = std::find_if(invokables.begin(), invokables.end(),
                           [methodName](const Invokable& entry) { return entry.Name == methodName; });
    if (it == invokables.end()) {
        Log::Warning(Platform::Format("Trying to Invoke method: {0}.{1} couldn't be called.", TypeName(),
                                      std::string(methodName)));
        return;
    }
    if (destroyed) {
        return;
    }
    // Drops entries whose calls have run, so a component that invokes itself again and again does
    // not grow the list.
    PrunePendingInvokes();
    const ObjectId self = Id();
    // The callback needs its own copy of the name, since the characters behind the view may be
    // gone when it runs. It holds the id instead of this for the same reason: the component may be
    // deleted by then.
    std::string name(methodName);
    const auto callbackId = Platform::GameClock().Schedule(delaySeconds, [self, name]() {
        // Ids are never reused: a living one is still this component.
        if (Object* alive = FindObjectById(self)) {
            static_cast<Component*>(alive)->RunInvokable(name);
        }
    });
    pendingInvokes.push_back({callbackId, std::string(methodName)});
}

void Component::RunInvokable(const std::string& name) {
    if (destroyed) {
        return;
    }
    for (const Invokable& entry : invokables) {
        // The first entry with the name wins; a later one registered under the same name is not
        // reached.
        if (entry.Name == name) {
            entry.Call(*this);
            return;
        }
    }
}

// Const because the queries call it too; the list is mutable for this purpose.
void Component::PrunePendingInvokes() const {
    const Platform::Clock& clock = Platform::GameClock();
    pendingInvokes.erase(
        std::remove_if(pendingInvokes.begin(), pendingInvokes.end(),
                       [&clock](const PendingInvoke& p) { return !clock.IsPending(p.CallbackId); }),
        pendingInvokes.end());
}

void Component::CancelInvoke(std::string_view methodName) {
    Platform::Clock& clock = Platform::GameClock();
    pendingInvokes.erase(std::remove_if(pendingInvokes.begin(), pendingInvokes.end(),
                                        [&clock, methodName](const PendingInvoke& p) {
                                            if (p.Name != methodName) {
                                                return false;
                                            }
                                            // The predicate also cancels, which works because
                                            // remove_if applies it exactly once to each entry.
                                            clock.Cancel(p.CallbackId);
                                            return true;
                                        }),
                         pendingInvokes.end());
}

void Component::CancelInvoke() {
    Platform::Clock& clock = Platform::GameClock();
    for (const PendingInvoke& pending : pendingInvokes) {
        clock.Cancel(pending.CallbackId);
    }
    pendingInvokes.clear();
}

bool Component::IsInvoking(std::string_view methodName) const {
    PrunePendingInvokes();
    return std::any_of(pendingInvokes.begin(), pendingInvokes.end(),
                       [methodName](const PendingInvoke& p) { return p.Name == methodName; });
}

bool Component::IsInvoking() const {
    // Without pruning, a call that has already run would still count as pending.
    PrunePendingInvokes();
    return !pendingInvokes.empty();
}

RoutineId Component::StartRoutine(RoutineBody body) {
    // Only the object's activity is tested, not the enabled flag, so a disabled component on an
    // active object can still start routines. A refused start returns 0.
    if (destroyed || owner == nullptr || !owner->ActiveInHierarchy()) {
        Log::Warning(Platform::Format("[{0}] Routine not started: the object is inactive", TypeName()));
        return 0;
    }
    return Detail::RoutineSystem::Get().Start(*this, std::move(body));
}

void Component::StopRoutine(RoutineId id) {
    Detail::RoutineSystem::Get().Stop(id);
}

void Component::StopAllRoutines() {
    Detail::RoutineSystem::Get().StopOf(Id());
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return Detail::RoutineSystem::Get().IsRunning(id);
}

// CloneAs picks this at compile time for classes that cannot be copy constructed; the null result
// stands for the missing copy.
std::unique_ptr<Component> Component::CloneFailed(const Component& original) {
    Log::Error(
        Platform::Format("[{0}] Component cannot be copied; left out of the copy", original.TypeName()));
    return nullptr;
}

}  // namespace Engine
