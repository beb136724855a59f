#pragma once

#include <memory>
#include <vector>

#include "logic/board/NumberGenerator.h"
#include "logic/core/RunContext.h"

namespace MatchCore {

class GridModel;

// Puts a new random tile into every empty tile-holding cell.
class TileGenerator {
public:
    // Throws ArgumentNullError("model"); creates its number generator from the current level.
    TileGenerator(RunContext& run, GridModel* model);
    TileGenerator(RunContext& run, GridModel* model, std::unique_ptr<NumberGenerator> numberGenerator);

    // Top row first, left to right; during play each new tile is announced with TileSpawnAbove.
    // Looks only at the columns the model has open, and closes them.
    void Fill();

    NumberGenerator& Numbers() { return *numberGenerator; }

private:
    RunContext& run;
    GridModel* model;
    std::unique_ptr<NumberGenerator> numberGenerator;
    // The open columns of a refill and the lowest row each may have an empty holder in.
    struct OpenColumn {
        int Column;
        int Bottom;
    };
    std::vector<OpenColumn> openColumns;
};

}  // namespace MatchCore
