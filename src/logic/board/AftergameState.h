#pragma once

#include "logic/board/BaseLogicState.h"

namespace MatchCore {

// After the level: batches are consumed without effect.
class AftergameState : public BaseLogicState {
public:
    void DoLogic(RunContext&, const std::vector<Match>&, SuperElements::SuperElementsHandler*,
                 SuperElements::SuperElementsCreator*) override {}
    const char* Name() const override { return "AftergameState"; }
};

}  // namespace MatchCore
