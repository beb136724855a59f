#include "logic/board/GameState.h"

#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"

namespace MatchCore {

void GameState::DoLogic(const std::vector<Match>& matches,
                        SuperElements::SuperElementsHandler* superElementsHandler,
                        SuperElements::SuperElementsCreator* superElementsCreator) {
    superElementsHandler->KillSuperElementsFirst(matches);
    for (const auto& match : matches) {
        if (match.Count() < 4) {
            SimpleMatch(match);
        } else {
            SuperCreationMatch(match, superElementsCreator);
        }
    }
}

void GameState::SuperCreationMatch(const Match& match,
                                   SuperElements::SuperElementsCreator* superElementsCreator) {
    superElementsCreator->Create(match);
    AnnounceTilesWithoutSuper(match);
}

}  // namespace MatchCore
