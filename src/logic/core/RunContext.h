#pragma once

#include <memory>

#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/rules/TutorialGate.h"

class Level;
struct GameRules;
class RandomSource;
namespace Platform {
class Clock;
}

// Everything one level run owns: its notifications, its observable values, the logic objects its
// views reach, its tutorial gate, and the level and rules it plays. A LevelSession owns one; the
// logic of the run takes it by reference.
//
// While the game layer's components move to taking it by reference too, the context in place on
// the thread is also reachable through Current(): a run puts its context in place while it is
// worked on (one pointer), and a thread without a run in place has a context of its own.
class RunContext {
public:
    RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    GameEvents Events;
    GameInfo Info;
    ::Container Container;
    TutorialGate Gate;
    // The level in play and the game rules it is played by, set when the run is built.
    std::shared_ptr<::Level> Level;
    const ::GameRules* Rules = nullptr;
    // The level and rules the board is built for: the run's own, else (board pieces built on their
    // own, as tests do) the level selected in Settings and its game rules.
    const std::shared_ptr<::Level>& PlayedLevel() const;
    const ::GameRules& PlayedRules() const;

    // The context in place on this thread.
    static RunContext& Current();
    // Puts `context` in place on this thread (null: the thread's own); returns the one before.
    static RunContext* Use(RunContext* context);
    // This thread's own context, in place while no run is.
    static RunContext& ThreadOwn();
};
