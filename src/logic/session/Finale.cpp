/*
 * Works out the finale of a won board in one pass over its tiles, then one step for each move
 * left. The draws from random and the calls of newId alternate rocket by rocket (tile, direction,
 * then ids), so another order would change the result for the same seed.
 */
#include "logic/session/Finale.h"

#include "logic/board/GridModel.h"
#include "platform/services/Random.h"

FinaleResult PlayFinale(const MatchCore::GridModel& model, int moves, int score, RandomSource& random,
                        const std::function<int()>& newId) {
    FinaleResult result;
    result.StartScore = score;
    result.StartMoves = moves > 0 ? moves : 0;
    result.FinalScore = score;
    const int rows = model.Rows();
    const int columns = model.Columns();
    // The cells holding a tile now: the rockets' places. Refilled at once, they stay the same.
    std::vector<char> holds(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0);
    std::vector<std::pair<int, int>> tiles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (model.Tiles(row, column)) {
                holds[static_cast<size_t>(row * columns + column)] = 1;
                tiles.emplace_back(row, column);
            }
        }
    }
    // With no tile there is nothing to draw from, so the finale has no rockets and counts no
    // moves.
    if (tiles.empty()) {
        result.StartMoves = 0;
        return result;
    }
    result.Rockets.reserve(static_cast<size_t>(result.StartMoves));
    // The last rocket leaves 0 moves: with 3 moves the rockets carry MovesAfter 2, 1 and 0.
    for (int left = result.StartMoves - 1; left >= 0; --left) {
        FinaleRocket rocket;
        const auto [row, column] =
            tiles[static_cast<size_t>(random.Range(0, static_cast<int>(tiles.size())))];
        rocket.Row = row;
        rocket.Column = column;
        rocket.Vertical = random.Range(0, 2) == 1;
        const int length = rocket.Vertical ? rows : columns;
        for (int step = 0; step < length; ++step) {
            const int r = rocket.Vertical ? step : row;
            const int c = rocket.Vertical ? column : step;
            if (holds[static_cast<size_t>(r * columns + c)]) {
                rocket.Cells.emplace_back(r, c);
                rocket.NewIds.push_back(newId());
            }
        }
        // From a score of 100, a rocket over 7 tiles and one over 5 give ScoreAfter 107 and 112.
        result.FinalScore += static_cast<int>(rocket.Cells.size());
        rocket.ScoreAfter = result.FinalScore;
        rocket.MovesAfter = left;
        result.Rockets.push_back(std::move(rocket));
    }
    return result;
}
