/*
 * Raises TileDataMatch once for each tile of a match, in the match's own order.
 */
#include "board/BaseLogicState.h"

#include "core/GameEvents.h"

namespace MatchCore {

void BaseLogicState::SimpleMatch(const Match& match) {
    for (const auto& tile : match.Tiles) {
        GameEvents::TileDataMatch->Invoke(tile);
    }
}

}  // namespace MatchCore
