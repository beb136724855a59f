#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Playout.h"

class Level;

namespace Sim {

// What the reports say of a level besides its playouts: its row as the game reads it.
struct LevelInfo {
    std::shared_ptr<Level> Played;
    std::int32_t Id = 0;
    // Position of the row in the configuration (the saved progress's index).
    int Row = 0;
    std::string Pack;
    int Rows = 0;
    int Columns = 0;
    int Shape = 0;
    int Blocks = 0;
    int Glass = 0;
    int TileIds = 0;
    int Moves = 0;
    // Amount to collect per tile id in play (0: no objective on that id).
    std::vector<std::int32_t> Targets;
    // The star scores in force: the row's own, or the derived scale.
    std::array<std::int32_t, 3> Stars{};
    bool OwnStars = false;

    int TargetTotal() const;
    // "0:10 1:10"
    std::string ObjectivesText() const;
    // "full", or "2 (4 blocks, 4 glass)"
    std::string ShapeText() const;
};

// The level as it is played now (sizes clamped, rows looked up by name, the shape of its size).
LevelInfo DescribeLevel(const std::shared_ptr<Level>& level, int row);

// Three quartiles (linear between ranks); nothing for no values.
struct Quartiles {
    double Low = 0.0;
    double Median = 0.0;
    double High = 0.0;
};
std::optional<Quartiles> QuartilesOf(std::vector<double> values);
// The value at share `q` (0..1) of the sorted values, linear between ranks.
double Quantile(const std::vector<double>& sorted, double q);

// The 95 % interval of a pass rate of `wins` in `runs` (Wilson's score interval).
struct Interval {
    double Low = 0.0;
    double High = 0.0;
};
Interval PassInterval(int wins, int runs);

// The summary of one level by one player: what levels.csv and levels.json say per row.
struct LevelStats {
    const LevelInfo* Info = nullptr;
    std::string Player;
    std::string Rules;
    int Playouts = 0;
    int Wins = 0;
    int Lost = 0;
    int Stuck = 0;
    double PassRate = 0.0;
    Interval Pass;
    // Moves used by the won runs, and how many won runs used each number of moves (index: moves
    // used, up to the level's moves): with fewer moves, the runs that used no more would still win,
    // for a player whose choices do not look at the moves left.
    std::optional<Quartiles> MovesUsed;
    std::vector<int> WinsByMoves;
    // Moves left at the end of every run (none for a run not won).
    std::optional<Quartiles> MovesLeft;
    // The most moves any of the best 5 % of runs used (runs ordered won first, then by moves used);
    // nothing when a run that was not won is among them.
    std::optional<int> Best5MovesUsed;
    // Score of the won runs, and its 80th percentile (where roughly the best fifth starts).
    std::optional<Quartiles> WinScore;
    std::optional<double> WinScore80;
    // How much a move left at the win adds to its score on average: the least-squares slope of the
    // won runs' scores over their moves left (the finale turns each into points); nothing when the
    // wins do not differ in moves left. And the mean score of the wins by moves left (index), 0 where
    // none won with that many; WinsByMovesLeft counts them.
    std::optional<double> ScorePerMoveLeft;
    std::vector<double> MeanScoreByMovesLeft;
    std::vector<int> WinsByMovesLeft;
    // Share of all runs that won with at least one, two, three stars of the level's scale.
    std::array<double, 3> StarShare{};
    // Star scores drawn from the won runs: any win, the median win, the best fifth of wins.
    std::optional<std::array<std::int32_t, 3>> SuggestedStars;
    // Means per run.
    std::array<double, static_cast<size_t>(MadeKind::Count)> MadePerRun{};
    double CombosPerRun = 0.0;
    double ShufflesPerRun = 0.0;
    // Playouts a second of processor time: one core.
    double PlayoutsPerSecond = 0.0;
};

// Summarises the playouts of one level by one player (in any order).
LevelStats Summarise(const LevelInfo& info, const std::string& player, const std::string& rules,
                     const std::vector<PlayoutResult>& playouts);

// Star scores from the scores of won runs: one star at the least any win scores (the objectives'
// total: every collected tile scored), three at the best fifth of wins, two at the median win; each
// at least one above the one before. Nothing without wins.
std::optional<std::array<std::int32_t, 3>> StarsFromWins(int targetTotal, std::vector<double> winScores);

}  // namespace Sim
