#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. Game time is Platform::GameClock(): the engine starts every frame with
// GameClock().BeginFrame(dt), so engine and board-logic callbacks share one time base.
class Time {
public:
    // Game time at the start of the current frame, in seconds.
    static double Now();
    // Duration of the last frame in seconds (after clamping to MaxFrameDelta).
    static double DeltaTime();
    // Frames run so far.
    static std::uint64_t FrameCount();
};

}  // namespace Engine
