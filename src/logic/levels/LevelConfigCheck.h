#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "logic/levels/LevelCatalog.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/SelectionType.h"

struct GeneralConfig;

// What a check of a levels configuration found. A refusal keeps the configuration from being put in
// force (a row the game cannot read as a level, a level that cannot be won whatever the player
// does); a warning names a level that is played, but not as written.
struct LevelConfigFindings {
    std::vector<std::string> Refusals;
    std::vector<std::string> Warnings;

    // "first reason" or "first reason; and N more problems", for the one line of a refusal.
    std::string RefusalSummary() const;
};

// Checks a levels configuration before it is put in force.
//
// Refused: a level whose TargetType or SpawnDistribution names no row, a spawn-weight row with a
// negative weight, a level that asks for a tile id its spawn weights never produce (the objectives
// could never be met). Warned: a level whose targets ask for no tile (it gets the fallback
// objectives), and a level that asks for more tiles than its moves can ever collect under the
// selection rule (three tiles a move under the tap rule; at most the whole board a move under the
// blast rule). Sizes and moves are clamped as the game clamps them. The rows themselves (objects with
// the required fields, at most MaxRows of them) are checked as they are read (LevelConfigReader).
class LevelConfigCheck {
public:
    // The most rows each list of a configuration may hold; the shipped one has a few dozen.
    static constexpr std::size_t MaxRows = 10000;

    // The tables' own problems (negative spawn weights), into `findings`.
    static void CheckTables(const LevelConfig& config, LevelConfigFindings& findings);
    // The problems of the level at `index`, into `findings`.
    static void CheckLevel(const LevelConfig& config, std::size_t index, const GeneralConfig& limits,
                           SelectionType rule, LevelConfigFindings& findings);
    // Every check above over the whole configuration.
    static LevelConfigFindings Check(const LevelConfig& config, const GeneralConfig& limits,
                                     SelectionType rule);

    // The warnings alone: one line per level found, in play order.
    static std::vector<std::string> Problems(const LevelConfig& config, const GeneralConfig& limits,
                                             SelectionType rule);

    // Logs `warnings`: one warning per level, at most a few, then a count of the rest. Returns how
    // many there were.
    static size_t Report(const std::vector<std::string>& warnings);
    // Report of the Problems of the configuration in force in `levels` with the game's limits and rule.
    static size_t Report(const LevelCatalog& levels);
};
