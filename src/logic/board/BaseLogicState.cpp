#include "logic/board/BaseLogicState.h"

#include "logic/board/Tile.h"
#include "logic/core/RunContext.h"

namespace MatchCore {

void BaseLogicState::SimpleMatch(const Match& match) {
    for (const auto& tile : match.Tiles) {
        RunContext::Current().Events.TileDataMatch->Invoke(tile);
    }
}

void BaseLogicState::AnnounceTilesWithoutSuper(const Match& match) {
    for (const auto& tile : match.Tiles) {
        if (!tile->SuperElement()) {
            RunContext::Current().Events.TileDataMatch->Invoke(tile);
        }
    }
}

}  // namespace MatchCore
