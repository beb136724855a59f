#pragma once

#include "logic/board/BaseLogicState.h"

namespace MatchCore {

// Play under the tap rule: the batch's super elements fire first, then matches of 4 or more leave
// a super element and the rest are removed.
class GameState : public BaseLogicState {
public:
    void DoLogic(RunContext& run, const std::vector<Match>& matches,
                 SuperElements::SuperElementsHandler* superElementsHandler,
                 SuperElements::SuperElementsCreator* superElementsCreator) override;
    const char* Name() const override { return "GameState"; }

    static void SuperCreationMatch(RunContext& run, const Match& match,
                                   SuperElements::SuperElementsCreator* superElementsCreator);
};

}  // namespace MatchCore
