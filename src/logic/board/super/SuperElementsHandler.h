#pragma once

#include <vector>

#include "logic/tiles/Match.h"

class RunContext;

namespace SuperElements {

class SuperComboRules;

// Fires super elements (their blasts go to the run's match handler), merges neighbouring ones into
// combos, and counts firings per batch.
class SuperElementsHandler {
public:
    // Throws ArgumentNullError("superComboRules") for null rules.
    explicit SuperElementsHandler(SuperComboRules* superComboRules);

    int SuperCounter() const { return superCounter; }
    void SetSuperCounter(int value) { superCounter = value; }

    // Fires the tile's super element, if any; it stays attached.
    void KillSuper(RunContext& run, const MatchCore::TilePtr& tile);
    // The same for a tile a match names, held for its firing by its cell or the removal queue (its
    // own blast empties its cell).
    void KillSuper(RunContext& run, MatchCore::Tile& tile);
    // Fires the super element of every tile of every match, in order.
    void KillSuperElementsFirst(RunContext& run, const std::vector<MatchCore::Match>& matches);
    // Merges the tiles' super elements onto the first tile and fires the result.
    void Combo(RunContext& run, const std::vector<MatchCore::Tile*>& tiles);
    void ResetCounter() { superCounter = 0; }

private:
    SuperComboRules* superComboRules;
    int superCounter = 0;
};

}  // namespace SuperElements
