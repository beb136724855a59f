#pragma once

#include "logic/core/RunContext.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

namespace Sim {

// The thread as a fresh worker finds it, for the life of the scope: no run context in place, the
// thread's default clock and a game random source of its own. The game's run, clock, source and the
// hubs the thread's own context hands on are put back when it goes, so playouts made beside a game
// leave it as it was.
class ThreadSetAside {
public:
    ThreadSetAside()
        : ownEvents(RunContext::ThreadOwn().Events),
          ownInfo(RunContext::ThreadOwn().Info),
          context(RunContext::Use(nullptr)),
          clock(Platform::UseGameClock(nullptr)),
          random(Random::UseGame(&source)) {}
    ~ThreadSetAside() {
        Random::UseGame(random);
        Platform::UseGameClock(clock);
        RunContext::Use(context);
        RunContext::ThreadOwn().Events = ownEvents;
        RunContext::ThreadOwn().Info = ownInfo;
    }
    ThreadSetAside(const ThreadSetAside&) = delete;
    ThreadSetAside& operator=(const ThreadSetAside&) = delete;

private:
    RandomSource source;
    GameEvents ownEvents;
    GameInfo ownInfo;
    RunContext* context;
    Platform::Clock* clock;
    RandomSource* random;
};

}  // namespace Sim
