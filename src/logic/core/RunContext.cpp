#include "logic/core/RunContext.h"

#include "logic/core/Settings.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

namespace {
thread_local RunContext* current = nullptr;
}  // namespace

RunContext& RunContext::ThreadOwn() {
    thread_local RunContext own;
    return own;
}

RunContext& RunContext::Current() {
    return current ? *current : ThreadOwn();
}

RunContext* RunContext::Use(RunContext* context) {
    RunContext* previous = current;
    current = context == &ThreadOwn() ? nullptr : context;
    return previous;
}

bool RunContext::IsInPlace(const RunContext& context) {
    return current == &context;
}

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
