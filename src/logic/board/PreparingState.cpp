/*
 * Passes each match to SimpleMatch in batch order and leaves both super element helpers unused.
 */
#include "logic/board/PreparingState.h"

namespace MatchCore {

void PreparingState::DoLogic(RunContext& run, const std::vector<Match>& matches,
                             SuperElements::SuperElementsHandler*, SuperElements::SuperElementsCreator*) {
    for (const auto& match : matches) {
        SimpleMatch(run, match);
    }
}

}  // namespace MatchCore
