#include "logic/board/BaseLogicState.h"

#include "logic/board/MatchHandler.h"
#include "logic/board/Tile.h"
#include "logic/core/RunContext.h"

namespace MatchCore {

void BaseLogicState::SimpleMatch(const Match& match) {
    // The states are the rules' own, shared by every run: the run is the one in place.
    RunContext& run = RunContext::Current();
    for (const auto& tile : match.Tiles) {
        RemoveTile(run, tile);
    }
}

void BaseLogicState::AnnounceTilesWithoutSuper(const Match& match) {
    RunContext& run = RunContext::Current();
    for (const auto& tile : match.Tiles) {
        if (!tile->SuperElement()) {
            RemoveTile(run, tile);
        }
    }
}

}  // namespace MatchCore
