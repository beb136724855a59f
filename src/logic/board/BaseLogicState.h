#pragma once

#include <vector>

#include "logic/tiles/Match.h"

class RunContext;

namespace SuperElements {
class SuperElementsHandler;
class SuperElementsCreator;
}  // namespace SuperElements

namespace MatchCore {

// Turns a batch of matches into removals and super elements. A run's match logic makes the states
// its rules name; they hold no state between calls: each call is told the run it works on.
class BaseLogicState {
public:
    virtual ~BaseLogicState() = default;

    virtual void DoLogic(RunContext& run, const std::vector<Match>& matches,
                         SuperElements::SuperElementsHandler* superElementsHandler,
                         SuperElements::SuperElementsCreator* superElementsCreator) = 0;
    // The class name, as the rules asset names it.
    virtual const char* Name() const = 0;

    // Announces every tile of the match for removal, in list order.
    static void SimpleMatch(RunContext& run, const Match& match);

protected:
    // Announces the match's tiles that carry no super element now (the one just created stays).
    static void AnnounceTilesWithoutSuper(RunContext& run, const Match& match);
};

}  // namespace MatchCore
