#pragma once

#include <memory>
#include <vector>

#include "logic/levels/AllTilesData.h"
#include "logic/levels/LevelConfigEntity.h"

// The levels configuration: the levels in play order and the two tables of named rows. Level rows
// are shared because a Level keeps its row alive after the configuration is replaced.
struct LevelConfig {
    std::vector<std::shared_ptr<const LevelConfigEntity>> Levels;
    std::vector<AllTilesData> Targets;
    std::vector<AllTilesData> TileDistribution;
};
