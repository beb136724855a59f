#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelStats.h"
#include "Playout.h"
#include "logic/levels/BoardShapes.h"

struct LevelConfig;
struct LevelConfigEntity;
struct LinkedLevel;

namespace Sim {

// Plays playouts `first` to `first + count - 1` of a level by the named player, seeded as the
// simulator seeds them (PlayoutSeed of `runSeed`, the level id and the playout's number), on one run
// of the level reset between them. Results are numbered with `levelIndex` and `playerIndex`. The runs
// are their own, with their own clock and seeded random source.
std::vector<PlayoutResult> PlayPlayouts(const LevelInfo& level, const std::string& player,
                                        std::uint32_t runSeed, int first, int count, int levelIndex = 0,
                                        int playerIndex = 0);

// PlayPlayouts on the calling thread beside whatever game runs there, its info lines muted, as
// SimulateLevel plays them (the playouts draw from a source of their own).
std::vector<PlayoutResult> PlayPlayoutsAside(const LevelInfo& level, const std::string& player,
                                             std::uint32_t runSeed, int first, int count);

// Puts the board shapes of a level that travels on its own (a link's, the day's, the studio's) in force
// while it lives; the ones before are put back when it goes. Its Level is made from its own one-level
// configuration.
class LevelInForce {
public:
    explicit LevelInForce(const LinkedLevel& level);
    ~LevelInForce();
    LevelInForce(const LevelInForce&) = delete;
    LevelInForce& operator=(const LevelInForce&) = delete;

private:
    BoardShapes shapes;
};

// One level simulated on the calling thread, beside whatever game runs there: the playouts' runs are
// their own and touch nothing of the game's, so a page can simulate a level while the game goes on. The
// numbers are those tumbletap-sim gives for the same level row, player, rules in force and seed.
struct SimulationRequest {
    // The level's row of the configuration and its position there.
    std::shared_ptr<const LevelConfigEntity> Row;
    int RowIndex = 0;
    std::string Player;
    std::uint32_t Seed = 1;
    int Playouts = 0;
    // The configuration the row's objective and spawn rows are looked up in (null: none).
    const LevelConfig* Config = nullptr;
};

struct SimulationResult {
    std::shared_ptr<const LevelInfo> Info;
    LevelStats Stats;
    // levels.csv of this one row: its header line and its row.
    std::string Csv;
};

// Nothing, with the reason in `error`, for an unknown player, no row, a level without cells or a
// number of playouts outside 1..MaxRequestPlayouts.
std::optional<SimulationResult> SimulateLevel(const SimulationRequest& request, std::string* error);
constexpr int MaxRequestPlayouts = 100000;

}  // namespace Sim
