/*
 * Hands out the run's own clock and random source, or the process-wide ones when none was given.
 */
#include "logic/core/RunContext.h"

#include "platform/services/Clock.h"
#include "platform/services/Random.h"

Platform::Clock& RunContext::GameClock() const {
    return runClock ? *runClock : Platform::GameClock();
}

RandomSource& RunContext::GameRandom() const {
    return runRandom ? *runRandom : Random::Game();
}
