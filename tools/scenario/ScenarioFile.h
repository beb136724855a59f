#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/levels/LevelConfigEntity.h"
#include "logic/session/FlowHolder.h"

namespace Scenario {

// One step of a scenario.
struct Step {
    enum class Kind { Tap, Wait, PrintBoard };
    Kind Kind = Kind::Wait;
    int Row = 0;
    int Column = 0;
    double Seconds = 0;
};

// A scenario file: the rules, the board (given or generated from a level) and the steps.
struct ScenarioFile {
    bool BlastRule = true;
    std::optional<unsigned> Seed;
    int TilesAmount = 6;
    std::vector<int> Spawn;
    std::optional<int> Moves;
    std::optional<MatchCore::PresetBoard> Board;
    std::optional<LevelConfigEntity> Level;
    std::vector<Step> Steps;

    // Reads a scenario; on failure returns nothing and one line in `error` saying what and where.
    static std::optional<ScenarioFile> Parse(std::string_view text, std::string* error);
};

}  // namespace Scenario
