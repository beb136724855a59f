#pragma once

#include <vector>

#include "logic/core/RunContext.h"
#include "logic/tiles/Tile.h"

namespace MatchCore {

class MatchFinder;

// Raises every group of two or more equal tiles as one batch (used while the first board is made).
class MatchChecker {
public:
    // Throws ArgumentNullError("matchFinder").
    MatchChecker(RunContext& run, MatchFinder* matchFinder);
    MatchChecker(const MatchChecker&) = delete;
    MatchChecker& operator=(const MatchChecker&) = delete;

    // True when a batch was raised (and resolved, before this returns).
    bool Check();

private:
    RunContext& run;
    MatchFinder* matchFinder;
    // The batch's tiles while it is raised: removals while the board is made drop tiles at once, and
    // the batch's matches name them without holding them.
    std::vector<TilePtr> held;
};

}  // namespace MatchCore
