/*
 * Runs one engine frame as a fixed sequence of steps and offers it to the owner of the loop
 * through free functions that forward to the engine's single instances. RunFrame advances the game
 * clock first, so the steps after it work with the new time, and hands the result to the backend
 * last. IsAnimating gathers the reasons to keep producing frames, and Reset returns the engine's
 * parts to their starting state.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>

#include "platform/engine/DrawSystem.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/ObjectSystem.h"
#include "platform/engine/RoutineSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenSystem.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"

namespace Engine {
namespace Detail {

Runtime& Runtime::Get() {
    // Never destroyed: components still reach the engine while the process exits.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

void Runtime::Prepare(Backend& chosen) {
    backend = &chosen;
}

// The one place finished downloads and background jobs reach the main thread, for every backend:
// their callbacks run here, before this frame's components look.
void Runtime::PollServices() {
    Platform::MainThread::Poll();
}

void Runtime::RunFrame(double dt) {
    if (inFrame) {
        Log::Error("RunFrame called from inside a frame; ignored");
        return;
    }
    // Written as a negation so that NaN also becomes 0; a test for dt < 0 would let it through.
    if (!(dt >= 0)) {
        dt = 0;
    }
    // After a long stall game time advances by MaxFrameDelta at most, so it falls behind real time
    // instead of jumping.
    dt = std::min(dt, MaxFrameDelta);
    inFrame = true;
    Platform::GameClock().BeginFrame(dt);  // board-logic timers and delayed calls due now
    PollServices();
    ObjectSystem& objects = ObjectSystem::Get();
    InputSystem& input = InputSystem::Get();
    input.Apply();
    // Loads come before the starts and updates, so the objects of a new scene can take part in
    // this same frame.
    objects.ProcessSceneLoads();
    objects.RunStarts();
    input.DispatchPointers();
    // The false pass is Update and the true pass below is LateUpdate, with the routines between
    // them.
    objects.RunUpdates(false);
    RoutineSystem::Get().Run();
    objects.RunUpdates(true);
    TweenSystem::Get().Advance(dt);
    objects.ProcessDestroys();
    const bool drawn = backend != nullptr && backend->WantsDrawList();
    if (drawn) {
        DrawSystem::Get().Build(drawList, backend->ScreenSize());
    }
    // Cleared before Present, so the guard above covers the game's steps but not the backend's
    // presentation.
    inFrame = false;
    if (backend != nullptr) {
        // A backend that wants no list is still presented to, with an empty list rather than the
        // one kept from an earlier frame.
        static const DrawList nothingDrawn;
        backend->Present(drawn ? drawList : nothingDrawn);
    }
}

void Runtime::Shutdown() {
    // The objects are destroyed while the backend is still set, so their cleanup can reach it.
    Reset();
    backend = nullptr;
}

bool Runtime::IsAnimating() const {
    if (ObjectSystem::Get().LoadInProgress() || RoutineSystem::Get().Any() || InputSystem::Get().Busy()) {
        return true;
    }
    const double now = Time::Now();
    // Recent input counts for half a second: after input at 10.0, a time of 10.4 still passes and
    // 10.5 does not.
    if (Platform::GameClock().PendingCount() > 0 || now < keepAwakeUntil ||
        now - InputSystem::Get().LastInputTime() < 0.5) {
        return true;
    }
    return TweenSystem::Get().AnyRunning();
}

void Runtime::KeepAwakeUntil(double time) {
    // Requests can only extend the time; an earlier one does not shorten it.
    keepAwakeUntil = std::max(keepAwakeUntil, time);
}

void Runtime::Reset() {
    ObjectSystem::Get().Reset();
    RoutineSystem::Get().Reset();
    TweenSystem::Get().Reset();
    InputSystem::Get().Reset();
    targetFrameRate = 60;
    // Has to go back together with the clock, or a time from before the reset could hold
    // IsAnimating true.
    keepAwakeUntil = 0;
    drawList = DrawList{};
    Platform::GameClock().Reset();
}

}  // namespace Detail

// [SECTION] the backend's side

void SetBackend(Backend* backend) {
    Detail::Runtime::Get().SetBackend(backend);
}

Backend* CurrentBackend() {
    return Detail::Runtime::Get().CurrentBackend();
}

void Prepare(Backend& backend) {
    Detail::Runtime::Get().Prepare(backend);
}

void QueueInput(const InputEvent& event) {
    Detail::InputSystem::Get().Queue(event);
}

void RunFrame(double dt) {
    Detail::Runtime::Get().RunFrame(dt);
}

bool IsAnimating() {
    return Detail::Runtime::Get().IsAnimating();
}

void Reset() {
    Detail::Runtime::Get().Reset();
}

void Shutdown() {
    Detail::Runtime::Get().Shutdown();
}

}  // namespace Engine
