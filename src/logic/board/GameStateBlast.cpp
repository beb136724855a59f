#include "logic/board/GameStateBlast.h"

#include <algorithm>

#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"

namespace MatchCore {

void GameStateBlast::DoLogic(const std::vector<Match>& matches,
                             SuperElements::SuperElementsHandler* superElementsHandler,
                             SuperElements::SuperElementsCreator* superElementsCreator) {
    for (const auto& match : matches) {
        if (match.Tiles.empty()) {
            continue;
        }
        const bool allSupers = std::all_of(match.Tiles.begin(), match.Tiles.end(), [](const TilePtr& tile) {
            return tile->SuperElement() != nullptr;
        });
        if (allSupers) {
            if (match.Count() == 1) {
                superElementsHandler->KillSuper(match.Tiles[0]);
            } else {
                superElementsHandler->Combo(match.Tiles);
            }
        } else {
            SuperCreationMatch(match, superElementsCreator);
        }
    }
}

void GameStateBlast::SuperCreationMatch(const Match& match,
                                        SuperElements::SuperElementsCreator* superElementsCreator) {
    superElementsCreator->CreateBlast(match);
    AnnounceTilesWithoutSuper(match);
}

}  // namespace MatchCore
