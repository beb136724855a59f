/*
 * Resolves a batch of matches in two steps: the super elements handler sees the whole batch once,
 * then each match is played by its size, 3 tiles as a simple match and 4 as a creation.
 */
#include "logic/board/GameState.h"

#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"

namespace MatchCore {

void GameState::DoLogic(RunContext& run, const std::vector<Match>& matches,
                        SuperElements::SuperElementsHandler* superElementsHandler,
                        SuperElements::SuperElementsCreator* superElementsCreator) {
    superElementsHandler->KillSuperElementsFirst(run, matches);
    for (const auto& match : matches) {
        if (match.Count() < 4) {
            SimpleMatch(run, match);
        } else {
            SuperCreationMatch(run, match, superElementsCreator);
        }
    }
}

void GameState::SuperCreationMatch(RunContext& run, const Match& match,
                                   SuperElements::SuperElementsCreator* superElementsCreator) {
    // Creation precedes the announcement, which concerns only tiles without a super element.
    superElementsCreator->Create(match);
    AnnounceTilesWithoutSuper(run, match);
}

}  // namespace MatchCore
