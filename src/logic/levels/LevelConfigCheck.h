#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "logic/levels/LevelConfig.h"
#include "logic/levels/SelectionType.h"

struct GeneralConfig;

// Finds the levels of a configuration that cannot be played as written: a level whose targets ask
// for no tile (it gets the fallback objectives), and a level that asks for more tiles than its moves
// can ever collect under the selection rule (three tiles a move under the tap rule; at most the whole
// board a move under the blast rule). Sizes and moves are clamped as the game clamps them.
class LevelConfigCheck {
public:
    // One line per level found, in play order.
    static std::vector<std::string> Problems(const LevelConfig& config, const GeneralConfig& limits,
                                             SelectionType rule);

    // Logs the problems of the configuration in force with the game's limits and rule: one warning
    // per level, at most a few, then a count of the rest. Returns how many levels were found.
    static size_t Report();
};
