#include "game/board/AnimationFlowHandler.h"

#include "logic/core/GameEvents.h"

void AnimationFlowHandler::Update() {
    if (tilesToFire.empty() || !delay.IsDone()) {
        return;
    }
    MatchCore::TilePtr tile = std::move(tilesToFire.front());
    tilesToFire.pop_front();
    delay = Timer(tile && tile->SuperElement() ? superTimeDelay : timeDelay, false);
    GameEvents::TileDataMatch->Invoke(std::move(tile));
}
