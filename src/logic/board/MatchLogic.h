#pragma once

#include <memory>
#include <vector>

#include "logic/board/BaseLogicState.h"
#include "logic/core/RunContext.h"

namespace MatchCore {

// Picks the logic state of the current grid state and hands it the batch.
class MatchLogic {
public:
    // Throws ArgumentNullError("superElementsHandler") or ("superElementsCreator"); makes the logic
    // states of the three slots of its run's rules.
    MatchLogic(RunContext& run, SuperElements::SuperElementsHandler* superElementsHandler,
               SuperElements::SuperElementsCreator* superElementsCreator);

    void DoLogic(const std::vector<Match>& matches);

private:
    RunContext& run;
    SuperElements::SuperElementsHandler* superElementsHandler;
    SuperElements::SuperElementsCreator* superElementsCreator;
    std::shared_ptr<BaseLogicState> preparingState;
    std::shared_ptr<BaseLogicState> gameState;
    std::shared_ptr<BaseLogicState> aftergameState;
};

}  // namespace MatchCore
