/*
 * Boils a level and its playouts down to the numbers the reports print. DescribeLevel reads a
 * Level into a LevelInfo, and Summarise takes that together with the results: one pass counts the
 * endings and gathers moves and scores, then the quantile, interval and star helpers work on what
 * was gathered. Sums are turned into means and shares only at the end, so the order of the
 * playouts does not matter. The LevelStats returned keeps a pointer to the LevelInfo it was given,
 * which therefore has to outlive it.
 */
#include "LevelStats.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/rules/StarRating.h"

namespace Sim {

// Negative amounts count as nothing instead of lowering the sum: 10, -3 and 5 give 15.
int LevelInfo::TargetTotal() const {
    int total = 0;
    for (const std::int32_t amount : Targets) {
        total += std::max(0, amount);
    }
    return total;
}

// The id written is the position in Targets, so 10, 0, 5 reads "0:10 2:5". The write position is
// still 0 before the first entry, which keeps a leading space away.
std::string LevelInfo::ObjectivesText() const {
    std::ostringstream text;
    for (size_t id = 0; id < Targets.size(); ++id) {
        if (Targets[id] > 0) {
            text << (text.tellp() > 0 ? " " : "") << id << ':' << Targets[id];
        }
    }
    return text.tellp() > 0 ? text.str() : "none";
}

// Decided by the counted cells, not by the shape number: without blocks and glass the text is
// "full" whatever Shape holds.
std::string LevelInfo::ShapeText() const {
    if (Blocks == 0 && Glass == 0) {
        return "full";
    }
    std::ostringstream text;
    text << Shape << " (";
    if (Blocks > 0) {
        text << Blocks << (Blocks == 1 ? " block" : " blocks");
    }
    if (Glass > 0) {
        text << (Blocks > 0 ? ", " : "") << Glass << " glass";
    }
    text << ')';
    return text.str();
}

LevelInfo DescribeLevel(const std::shared_ptr<Level>& level, int row) {
    LevelInfo info;
    info.Played = level;
    info.Id = level->Id();
    info.Row = row;
    info.Pack = ToString(level->Pack());
    info.Rows = level->Rows();
    info.Columns = level->Columns();
    info.Shape = level->GridShape();
    info.TileIds = level->UniqueTilesAmount();
    info.Moves = level->Moves();
    for (const auto& line : level->ShapeCodes()) {
        for (const std::int32_t code : line) {
            info.Blocks += code == 1 ? 1 : 0;
            info.Glass += code == 2 ? 1 : 0;
        }
    }
    // The objectives as the referee builds them: the level's own count of ids decides the length.
    info.Targets = level->TargetDistribution();
    info.Stars = StarRating::ForLevel(*level).Scores();
    // One entry per tile id in play: missing ones become 0 (no objective), surplus ones are cut
    // off.
    info.Targets.resize(static_cast<size_t>(std::max(0, info.TileIds)), 0);
    info.OwnStars = level->Data().StarScores.size() == 3;
    return info;
}

// Expects ascending values. With 10, 20, 30, 40 and q = 0.25 the rank is 0.25 * 3 = 0.75, so the
// result lies three quarters of the way from 10 to 20: 17.5. At q = 1 both neighbours are the last
// value, as `above` is held inside the list.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) {
        return 0.0;
    }
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

std::optional<Quartiles> QuartilesOf(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    // Sorts its own copy, so the caller's list keeps its order.
    std::sort(values.begin(), values.end());
    return Quartiles{Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75)};
}

Interval PassInterval(int wins, int runs) {
    if (runs <= 0) {
        return {0.0, 1.0};
    }
    constexpr double z = 1.959963984540054;
    const double n = runs;
    const double p = static_cast<double>(wins) / n;
    const double denominator = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
    // Exact at the ends: no win gives a low of 0, every run won a high of 1.
    return {wins == 0 ? 0.0 : std::max(0.0, centre - half),
            wins == runs ? 1.0 : std::min(1.0, centre + half)};
}

std::optional<std::array<std::int32_t, 3>> StarsFromWins(int targetTotal, std::vector<double> winScores) {
    if (winScores.empty()) {
        return std::nullopt;
    }
    std::sort(winScores.begin(), winScores.end());
    // Each score is pushed above the one before when wins lie close together: a total of 30 with
    // wins of 30, 30 and 31 has a median of 30 and an 80th percentile of 30.6, yet gives 30, 31,
    // 32.
    const auto one = static_cast<std::int32_t>(std::max(1, targetTotal));
    const auto two = std::max(one + 1, static_cast<std::int32_t>(std::lround(Quantile(winScores, 0.5))));
    const auto three = std::max(two + 1, static_cast<std::int32_t>(std::lround(Quantile(winScores, 0.8))));
    return std::array<std::int32_t, 3>{one, two, three};
}

LevelStats Summarise(const LevelInfo& info, const std::string& player, const std::string& rules,
                     const std::vector<PlayoutResult>& playouts) {
    LevelStats stats;
    stats.Info = &info;
    stats.Player = player;
    stats.Rules = rules;
    stats.Playouts = static_cast<int>(playouts.size());

    std::vector<double> used;
    std::vector<double> left;
    std::vector<double> scores;
    // Runs ordered best first: won before not won, then by moves used.
    std::vector<std::pair<int, int>> ranked;
    double seconds = 0.0;
    const StarRating scale(info.Stars);
    // One slot more than the moves, so that a win on the very last move has an index.
    stats.WinsByMoves.assign(static_cast<size_t>(std::max(0, info.Moves)) + 1, 0);
    for (const PlayoutResult& run : playouts) {
        stats.Wins += run.Won() ? 1 : 0;
        stats.Lost += run.End == PlayoutEnd::Lost ? 1 : 0;
        stats.Stuck += run.End == PlayoutEnd::Stuck ? 1 : 0;
        left.push_back(run.MovesLeft);
        ranked.emplace_back(run.Won() ? 0 : 1, run.MovesUsed);
        if (run.Won()) {
            used.push_back(run.MovesUsed);
            if (run.MovesUsed >= 0 && static_cast<size_t>(run.MovesUsed) < stats.WinsByMoves.size()) {
                ++stats.WinsByMoves[static_cast<size_t>(run.MovesUsed)];
            }
            scores.push_back(run.Score);
            // A run adds to each star it reached: two stars count in the first and the second
            // share, so the shares never rise from one star to the next.
            for (int star = 0; star < scale.Stars(run.Score); ++star) {
                stats.StarShare[static_cast<size_t>(star)] += 1.0;
            }
        }
        for (size_t kind = 0; kind < run.Made.size(); ++kind) {
            stats.MadePerRun[kind] += run.Made[kind];
        }
        stats.CombosPerRun += run.Combos;
        stats.ShufflesPerRun += run.Shuffles;
        seconds += run.Seconds;
    }
    // Without playouts the divisions below would be by zero and `ranked` would have no entry to
    // read.
    if (stats.Playouts == 0) {
        return stats;
    }
    const double runs = stats.Playouts;
    stats.PassRate = stats.Wins / runs;
    stats.Pass = PassInterval(stats.Wins, stats.Playouts);
    stats.MovesUsed = QuartilesOf(used);
    stats.MovesLeft = QuartilesOf(left);
    stats.WinScore = QuartilesOf(scores);
    if (!scores.empty()) {
        std::vector<double> sorted = scores;
        std::sort(sorted.begin(), sorted.end());
        stats.WinScore80 = Quantile(sorted, 0.8);
    }
    stats.SuggestedStars = StarsFromWins(info.TargetTotal(), scores);
    {
        // Moves left run from 0 to the level's moves, so again one slot more than the moves.
        const size_t slots = static_cast<size_t>(std::max(0, info.Moves)) + 1;
        stats.MeanScoreByMovesLeft.assign(slots, 0.0);
        stats.WinsByMovesLeft.assign(slots, 0);
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const PlayoutResult& run : playouts) {
            if (!run.Won()) {
                continue;
            }
            const double x = run.MovesLeft;
            n += 1;
            sx += x;
            sy += run.Score;
            sxx += x * x;
            sxy += x * run.Score;
            if (run.MovesLeft >= 0 && static_cast<size_t>(run.MovesLeft) < slots) {
                // Holds the sum of the scores until the loop below divides it by the count of
                // wins.
                stats.MeanScoreByMovesLeft[static_cast<size_t>(run.MovesLeft)] += run.Score;
                ++stats.WinsByMovesLeft[static_cast<size_t>(run.MovesLeft)];
            }
        }
        for (size_t i = 0; i < slots; ++i) {
            if (stats.WinsByMovesLeft[i] > 0) {
                stats.MeanScoreByMovesLeft[i] /= stats.WinsByMovesLeft[i];
            }
        }
        // Zero when all wins have the same moves left, where no slope exists. Wins with 2 and 4
        // moves left scoring 100 and 140 give a spread of 2 * 20 - 36 = 4 and a slope of (2 * 760
        // - 6 * 240) / 4 = 20 points a move.
        const double spread = n * sxx - sx * sx;
        if (n >= 2 && spread > 1e-9) {
            stats.ScorePerMoveLeft = (n * sxy - sx * sy) / spread;
        }
    }

    std::sort(ranked.begin(), ranked.end());
    // The best 5 %, at least one run.
    const auto best = static_cast<size_t>(std::max(1.0, std::ceil(0.05 * runs)));
    // The last of the best runs: 30 runs give ceil(1.5) = 2, so the second entry. As wins sort
    // first, a win here means that those before it are wins too, and none of them used more moves.
    const auto& last = ranked[best - 1];
    if (last.first == 0) {
        stats.Best5MovesUsed = last.second;
    }

    // Divided by all playouts, not by the wins, so a lost run lowers the share of each star.
    for (double& share : stats.StarShare) {
        share /= runs;
    }
    for (double& made : stats.MadePerRun) {
        made /= runs;
    }
    stats.CombosPerRun /= runs;
    stats.ShufflesPerRun /= runs;
    stats.PlayoutsPerSecond = seconds > 0.0 ? runs / seconds : 0.0;
    return stats;
}

}  // namespace Sim
