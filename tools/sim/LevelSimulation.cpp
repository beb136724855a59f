/*
 * Plays seeded playouts of a level with a named player and sums them up. SimulateLevel checks a
 * request, builds and describes its level, plays it through PlayPlayoutsAside, which is
 * PlayPlayouts under a log mute, and turns the results into statistics and CSV. LevelInForce
 * separately swaps the process-wide board shapes for as long as it lives.
 */
#include "LevelSimulation.h"

#include "SimReport.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelLink.h"
#include "logic/players/MovePlayer.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace Sim {

// Each seed depends on the run seed, level id and playout index, not on `first`, so playouts 0 to
// 99 get the same seeds when split into 0 to 49 and 50 to 99. An unknown player gives an empty
// list.
std::vector<PlayoutResult> PlayPlayouts(const LevelInfo& level, const std::string& player,
                                        std::uint32_t runSeed, int first, int count, int levelIndex,
                                        int playerIndex) {
    std::unique_ptr<MovePlayer> mover = MovePlayer::Create(player);
    std::vector<PlayoutResult> results;
    if (!mover) {
        return results;
    }
    LevelPlayouts playouts(level.Played);
    for (int index = first; index < first + count; ++index) {
        PlayoutResult result = playouts.Play(*mover, PlayoutSeed(runSeed, level.Id, index));
        result.Level = levelIndex;
        result.Player = playerIndex;
        result.Index = index;
        results.push_back(result);
    }
    return results;
}

std::vector<PlayoutResult> PlayPlayoutsAside(const LevelInfo& level, const std::string& player,
                                             std::uint32_t runSeed, int first, int count) {
    const ScopedInfoMute quiet;
    return PlayPlayouts(level, player, runSeed, first, count);
}

// The shapes in force are saved in the initialiser, before the body replaces them.
LevelInForce::LevelInForce(const LinkedLevel& level) : shapes(Settings::BoardShapes()) {
    Settings::SetBoardShapes(level.Shapes());
}

// Puts back what was saved, so nested objects must end in reverse order.
LevelInForce::~LevelInForce() {
    Settings::SetBoardShapes(shapes);
}

std::optional<SimulationResult> SimulateLevel(const SimulationRequest& request, std::string* error) {
    if (!request.Row) {
        *error = "no level row to simulate";
        return std::nullopt;
    }
    // Created only to test the name; PlayPlayouts would answer an unknown one with no results and
    // no reason.
    if (!MovePlayer::Create(request.Player)) {
        *error = "unknown player \"" + request.Player + "\"";
        return std::nullopt;
    }
    if (request.Playouts < 1 || request.Playouts > MaxRequestPlayouts) {
        *error = "the playouts must be 1 to " + std::to_string(MaxRequestPlayouts);
        return std::nullopt;
    }
    SimulationResult result;
    auto info = std::make_shared<LevelInfo>(
        DescribeLevel(std::make_shared<Level>(request.Row, request.Config), request.RowIndex));
    if (info->Rows < 1 || info->Columns < 1 || info->TileIds < 1) {
        *error = "level " + std::to_string(info->Id) + " has no cells to play on";
        return std::nullopt;
    }
    const std::string rules = Settings::GameRules().Selection == SelectionType::BlastTap ? "blast" : "tap";
    const std::vector<PlayoutResult> playouts =
        PlayPlayoutsAside(*info, request.Player, request.Seed, 0, request.Playouts);
    result.Stats = Summarise(*info, request.Player, rules, playouts);
    result.Csv = CsvText({result.Stats}, nullptr);
    // The statistics point to their level, so the result shares ownership of it.
    result.Info = std::move(info);
    return result;
}

}  // namespace Sim
