#pragma once

#include "logic/core/RunContext.h"
#include "platform/services/Events.h"

namespace MatchCore {

class MatchFinder;

// Raises every group of two or more equal tiles as one batch (used while the first board is made).
class MatchChecker {
public:
    // Throws ArgumentNullError("matchFinder"); subscribes OnCheck to RunContext::Current().Events.Check.
    explicit MatchChecker(MatchFinder* matchFinder);
    ~MatchChecker() = default;
    MatchChecker(const MatchChecker&) = delete;
    MatchChecker& operator=(const MatchChecker&) = delete;

    // True when a batch was raised (and resolved, before this returns).
    bool Check();
    // The tiles have settled after a move: nothing is matched automatically during play.
    void OnCheck() {}

private:
    MatchFinder* matchFinder;
    ScopedSubscription checkSubscription;
};

}  // namespace MatchCore
