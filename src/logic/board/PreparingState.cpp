#include "logic/board/PreparingState.h"

namespace MatchCore {

void PreparingState::DoLogic(const std::vector<Match>& matches, SuperElements::SuperElementsHandler*,
                             SuperElements::SuperElementsCreator*) {
    for (const auto& match : matches) {
        SimpleMatch(match);
    }
}

}  // namespace MatchCore
