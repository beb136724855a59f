/*
 * Reads the engine's time values straight from the game clock and keeps no state of its own.
 */
#include "platform/engine/Time.h"

#include "platform/services/Clock.h"

namespace Engine {

double Time::Now() {
    return Platform::GameClock().Time();
}

double Time::DeltaTime() {
    return Platform::GameClock().DeltaTime();
}

std::uint64_t Time::FrameCount() {
    return Platform::GameClock().FrameCount();
}

}  // namespace Engine
