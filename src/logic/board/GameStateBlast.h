#pragma once

#include "logic/board/BaseLogicState.h"

namespace MatchCore {

// Play under the blast rule: a tapped super element fires (alone or as a combo of its group); a
// group of plain tiles may leave a super element on the tapped tile and is removed.
class GameStateBlast : public BaseLogicState {
public:
    void DoLogic(RunContext& run, const std::vector<Match>& matches,
                 SuperElements::SuperElementsHandler* superElementsHandler,
                 SuperElements::SuperElementsCreator* superElementsCreator) override;
    const char* Name() const override { return "GameStateBlast"; }

    static void SuperCreationMatch(RunContext& run, const Match& match,
                                   SuperElements::SuperElementsCreator* superElementsCreator);
};

}  // namespace MatchCore
