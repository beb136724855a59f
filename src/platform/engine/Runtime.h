#pragma once

// Internal: the frame of the engine, which runs its parts in order. Game code does not include this.

#include "platform/engine/Backend.h"
#include "platform/engine/DrawList.h"

namespace Engine::Detail {

// One frame, whoever owns the loop: the game clock, the services, input, scene loads, Start, pointer
// presses, Update, routines, LateUpdate, tweens, destroy requests, then the draw list (when the
// backend wants one) and Present. Besides the parts (ObjectSystem, RoutineSystem, InputSystem,
// TweenSystem, DrawSystem) it keeps the application's state: the backend, the frame rate it aims
// for, and how long it is to be kept awake.
class Runtime {
public:
    static Runtime& Get();

    void Prepare(Backend& backend);
    void RunFrame(double dt);
    void Shutdown();
    bool IsAnimating() const;
    // Destroys every scene and object, forgets the registered scenes and resets the game clock.
    void Reset();

    Backend* CurrentBackend() const { return backend; }
    void SetBackend(Backend* value) { backend = value; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }
    // IsAnimating() stays true until this game time at least.
    void KeepAwakeUntil(double time);

private:
    Runtime() = default;
    ~Runtime() = delete;
    // The services' step at the start of every frame: results that other threads or the host
    // finished for the main thread are handed over here, before anything of the game runs.
    void PollServices();

    Backend* backend = nullptr;
    int targetFrameRate = 60;
    double keepAwakeUntil = 0;
    bool inFrame = false;
    DrawList drawList;
};

}  // namespace Engine::Detail
