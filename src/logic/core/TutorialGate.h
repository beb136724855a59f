#pragma once

#include <vector>

#include "logic/tiles/Tile.h"
#include "platform/services/Events.h"

// The tutorial's tile gate of one run: the tutorial writes it, the tile views read it on every click.
// A member of the run's context (RunContext::Gate); a new tutorial clears it before it starts.
class TutorialGate {
public:
    // The tile the hand points at now; empty when no step is shown. A view whose click the gate takes
    // writes its own tile here before it raises Click, so the tutorial learns which tile was tapped.
    MatchCore::TilePtr tile;
    // Every tile a tap is taken on while a step is shown (the lit group); empty: `tile` only.
    std::vector<MatchCore::TilePtr> group;
    // True from the first shown step until the tutorial finishes.
    bool isActive = false;
    // Raised by a tile view when the tutorial's tile is clicked.
    SimpleEvent<> Click;
    // Raised by a tile view whose click the gate turns away while a step is shown.
    SimpleEvent<> Refused;

    // Whether a click on the tile in this cell passes while a step is shown.
    bool Accepts(int row, int column) const;

    // What the gate holds, for a run that must close it for a while and open it again as it was.
    struct Held {
        MatchCore::TilePtr tile;
        std::vector<MatchCore::TilePtr> group;
        bool isActive = false;
    };
    Held Hold() const { return {tile, group, isActive}; }
    void Put(Held held) {
        tile = std::move(held.tile);
        group = std::move(held.group);
        isActive = held.isActive;
    }

    // Closes the gate: no tile, no group, not active.
    void Clear() {
        tile = nullptr;
        group.clear();
        isActive = false;
    }
};
