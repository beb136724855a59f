/*
 * Both helpers hand a match's tiles to RemoveTile. The second looks at each tile's super element
 * as it stands at the call, so a new one must be set before it.
 */
#include "logic/board/BaseLogicState.h"

#include "logic/board/MatchHandler.h"
#include "logic/tiles/Tile.h"

namespace MatchCore {

void BaseLogicState::SimpleMatch(RunContext& run, const Match& match) {
    for (Tile* tile : match.Tiles) {
        RemoveTile(run, *tile);
    }
}

void BaseLogicState::AnnounceTilesWithoutSuper(RunContext& run, const Match& match) {
    for (Tile* tile : match.Tiles) {
        if (!tile->SuperElement()) {
            RemoveTile(run, *tile);
        }
    }
}

}  // namespace MatchCore
