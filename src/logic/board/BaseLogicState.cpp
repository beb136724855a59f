#include "logic/board/BaseLogicState.h"

#include "logic/board/Tile.h"
#include "logic/core/GameEvents.h"

namespace MatchCore {

void BaseLogicState::SimpleMatch(const Match& match) {
    for (const auto& tile : match.Tiles) {
        GameEvents::TileDataMatch->Invoke(tile);
    }
}

void BaseLogicState::AnnounceTilesWithoutSuper(const Match& match) {
    for (const auto& tile : match.Tiles) {
        if (!tile->SuperElement()) {
            GameEvents::TileDataMatch->Invoke(tile);
        }
    }
}

}  // namespace MatchCore
