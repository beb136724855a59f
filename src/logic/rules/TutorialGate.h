#pragma once

#include "logic/board/Tile.h"
#include "platform/services/Events.h"

// The tutorial's tile gate of one run: the tutorial writes it, the tile views read it on every click.
// A member of the run's context (RunContext::Gate); a new tutorial clears it before it starts.
class TutorialGate {
public:
    // The tile the player must tap now; empty when no step is shown.
    MatchCore::TilePtr tile;
    // True from the first shown step until the tutorial finishes.
    bool isActive = false;
    // Raised by a tile view when the tutorial's tile is clicked.
    SimpleEvent<> Click;

    // Closes the gate: no tile, not active.
    void Clear() {
        tile = nullptr;
        isActive = false;
    }
};
