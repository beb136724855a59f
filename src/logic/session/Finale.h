#pragma once

#include <functional>
#include <utility>
#include <vector>

class RandomSource;
namespace MatchCore {
class GridModel;
}

// What the moves left at a win turn into: one rocket each, on a random tile, fired in turn. A rocket
// clears the tiles of its row or its column, each worth a point as any removed tile, and new tiles
// take their cells at once, so every rocket finds a full line. Everything is drawn when the level is
// won, so the result is known before it is shown and a skip ends where watching does.
struct FinaleRocket {
    int Row = 0;
    int Column = 0;
    bool Vertical = false;
    // The tile cells the rocket clears, along its line from top or left.
    std::vector<std::pair<int, int>> Cells;
    // The ids of the new tiles in those cells, in the same order.
    std::vector<int> NewIds;
    int ScoreAfter = 0;
    int MovesAfter = 0;
};

struct FinaleResult {
    int StartScore = 0;
    int StartMoves = 0;
    int FinalScore = 0;
    std::vector<FinaleRocket> Rockets;
};

// Plays the finale of a board won with `moves` left at `score`. The board is read, not changed: the
// rockets work on a copy of its tile ids. Draws the rockets' tiles and directions from `random` and
// the new tiles' ids from `newId`, in the order the rockets fire.
FinaleResult PlayFinale(const MatchCore::GridModel& model, int moves, int score, RandomSource& random,
                        const std::function<int()>& newId);
