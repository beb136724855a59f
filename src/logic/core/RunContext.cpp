#include "logic/core/RunContext.h"

#include "logic/core/Settings.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

const std::shared_ptr<Level>& RunContext::PlayedLevel() const {
    return Level ? Level : Settings::Level();
}

Platform::Clock& RunContext::GameClock() const {
    return runClock ? *runClock : Platform::GameClock();
}

RandomSource& RunContext::GameRandom() const {
    return runRandom ? *runRandom : Random::Game();
}

const GameRules& RunContext::PlayedRules() const {
    return Rules ? *Rules : Settings::GameRules();
}
