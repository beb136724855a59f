#pragma once

#include "logic/board/BaseLogicState.h"

namespace MatchCore {

// While the first board is made: every match is simply removed.
class PreparingState : public BaseLogicState {
public:
    void DoLogic(RunContext& run, const std::vector<Match>& matches,
                 SuperElements::SuperElementsHandler* superElementsHandler,
                 SuperElements::SuperElementsCreator* superElementsCreator) override;
    const char* Name() const override { return "PreparingState"; }
};

}  // namespace MatchCore
