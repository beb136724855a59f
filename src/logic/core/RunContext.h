#pragma once

#include <memory>

#include "logic/audio/AudioPlayer.h"
#include "logic/core/AnimationHelper.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/PositionHelper.h"
#include "logic/core/TutorialGate.h"

class Level;
struct GameRules;
class RandomSource;
namespace Platform {
class Clock;
}  // namespace Platform

// Everything one level run owns: its notifications, its observable values, the logic objects its
// views reach, its tutorial gate, its sound requests, its board's geometry and fly stagger, and the
// level and rules it plays. A LevelSession owns one; the logic of the run and the game scene's
// components take it by reference. Nothing looks one up: there is no run of the thread.
class RunContext {
public:
    RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    GameEvents Events;
    GameInfo Info;
    ::Container Container;
    TutorialGate Gate;
    // The sounds the run asks for; the game scene passes them on to the game's hub.
    AudioPlayer Sounds;
    // Where the run's cells are on screen, set when the run is built.
    PositionHelper Geometry;
    // The stagger of the run's tiles flying to their objectives.
    AnimationHelper FlyStagger;
    // The level in play and the game rules it is played by, given to the run when it is made (board
    // pieces built on a context of their own, as tests do, need both set).
    std::shared_ptr<::Level> Level;
    const ::GameRules* Rules = nullptr;
    const std::shared_ptr<::Level>& PlayedLevel() const { return Level; }
    const ::GameRules& PlayedRules() const { return *Rules; }

    // The run's game clock and game random source, given by its session (or by whoever builds board
    // pieces on a context of their own) before anything of the run uses them.
    Platform::Clock& GameClock() const { return *runClock; }
    RandomSource& GameRandom() const { return *runRandom; }
    void UseTime(Platform::Clock* clock, RandomSource* random) {
        runClock = clock;
        runRandom = random;
    }

private:
    Platform::Clock* runClock = nullptr;
    RandomSource* runRandom = nullptr;
};
