#pragma once

#include <optional>
#include <utility>
#include <vector>

// The moves of a simple player, for scripts and level checks: under the blast rule the centre of the
// largest group (else any super element); under the tap rule three tiles of the id that most helps
// an open objective. During the tutorial, the tutorial's tile.
class AutoPlayer {
public:
    using Cell = std::pair<int, int>;

    // The cells to tap for the next move on the current board; empty when there is no move.
    static std::vector<Cell> NextMove(bool blastRule);
    // True when the board is at rest and a tap would be taken: play has started, no move is being
    // resolved and every tile view stands on its cell.
    static bool BoardIsReady();
};
