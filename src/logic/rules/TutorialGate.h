#pragma once

#include "logic/board/Tile.h"
#include "platform/services/Events.h"

// The tutorial's tile gate: the tutorial writes it, the tile views read it on every click. Shared by
// the whole process; a new tutorial clears it before it starts.
class TutorialGate {
public:
    // The tile the player must tap now; empty when no step is shown.
    static MatchCore::TilePtr tile;
    // True from the first shown step until the tutorial finishes.
    static bool isActive;
    // Raised by a tile view when the tutorial's tile is clicked.
    static SimpleEvent<> Click;

    // Closes the gate: no tile, not active.
    static void Clear() {
        tile = nullptr;
        isActive = false;
    }
};
