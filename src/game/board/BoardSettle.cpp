#include "game/board/BoardSettle.h"

#include "logic/core/GameEvents.h"
#include "platform/engine/Time.h"

void BoardSettle::Start() {
    pending = 0;
    lastUpdate = -1e9;
    matchesSubscription = ScopedSubscription(GameEvents::Matches, this, &BoardSettle::OnMatches);
    positionSubscription =
        ScopedSubscription(GameEvents::TilesPositionUpdate, this, &BoardSettle::OnTilesPositionUpdate);
}

void BoardSettle::Stop() {
    matchesSubscription.Reset();
    positionSubscription.Reset();
}

bool BoardSettle::IsSettled(double now) const {
    return pending == 0 && now >= lastUpdate + settleSeconds;
}

void BoardSettle::OnMatches(const std::vector<MatchCore::Match>& matches) {
    // The match handler resolves a non-empty batch and ends it with exactly one position update.
    if (!matches.empty()) {
        ++pending;
    }
}

void BoardSettle::OnTilesPositionUpdate() {
    pending = pending > 0 ? pending - 1 : 0;
    lastUpdate = Engine::Time::Now();
}
