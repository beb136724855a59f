/*
 * Resolves each match of a batch in turn, choosing between firing super elements and playing a
 * plain group by what the match's tiles carry.
 */
#include "logic/board/GameStateBlast.h"

#include <algorithm>

#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"

namespace MatchCore {

void GameStateBlast::DoLogic(RunContext& run, const std::vector<Match>& matches,
                             SuperElements::SuperElementsHandler* superElementsHandler,
                             SuperElements::SuperElementsCreator* superElementsCreator) {
    for (const auto& match : matches) {
        // The all_of test below is true for an empty range, so without this skip an empty match
        // would count as a group of super elements.
        if (match.Tiles.empty()) {
            continue;
        }
        const bool allSupers = std::all_of(match.Tiles.begin(), match.Tiles.end(),
                                           [](const Tile* tile) { return tile->SuperElement() != nullptr; });
        if (allSupers) {
            if (match.Count() == 1) {
                superElementsHandler->KillSuper(run, *match.Tiles[0]);
            } else {
                superElementsHandler->Combo(run, match.Tiles);
            }
        } else {
            // One tile without a super element is enough to bring a mixed group here.
            SuperCreationMatch(run, match, superElementsCreator);
        }
    }
}

void GameStateBlast::SuperCreationMatch(RunContext& run, const Match& match,
                                        SuperElements::SuperElementsCreator* superElementsCreator) {
    // The creator runs first, so a super element it places is already on its tile when the
    // announcement looks.
    superElementsCreator->CreateBlast(match);
    AnnounceTilesWithoutSuper(run, match);
}

}  // namespace MatchCore
