/*
 * Takes at most one tile per Update from the queue, and only once the pause after the previous one
 * has run out.
 */
#include "game/board/AnimationFlowHandler.h"

#include "logic/board/MatchHandler.h"
#include "logic/core/RunContext.h"

void AnimationFlowHandler::Update() {
    if (tilesToFire.empty() || !delay.IsDone()) {
        return;
    }
    MatchCore::TilePtr tile = std::move(tilesToFire.front());
    tilesToFire.pop_front();
    // The pause is chosen from the tile before its removal is announced; a null tile gets the
    // short one.
    delay = Timer(run.GameClock(), tile && tile->SuperElement() ? superTimeDelay : timeDelay, false);
    MatchCore::RemoveTile(run, tile);
}
