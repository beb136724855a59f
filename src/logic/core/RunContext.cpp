#include "logic/core/RunContext.h"

#include "logic/core/Settings.h"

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

const std::shared_ptr<Level>& RunContext::PlayedLevel() const {
    return Level ? Level : Settings::Level();
}

const GameRules& RunContext::PlayedRules() const {
    return Rules ? *Rules : Settings::GameRules();
}
