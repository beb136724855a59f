#pragma once

#include <memory>
#include <vector>

#include "logic/board/EnvironmentCell.h"

class Level;

namespace MatchCore {

class GridModel;

// Turns the level's board shape into the grid's cells and the fall links between them.
class EnvironmentGenerator {
public:
    // Throws ArgumentNullError("model"); looks up `level`'s board shape now (no level: every cell
    // ordinary).
    EnvironmentGenerator(GridModel* model, const Level* level);
    // For tools and tests: an explicit grid of cell codes (0 ordinary, 1 block, 2 glass).
    EnvironmentGenerator(GridModel* model, std::vector<std::vector<int>> data);

    // Creates every cell, then the links.
    void Generate();
    void GenerateLinks();
    static std::unique_ptr<EnvironmentCell> CreateEnvironmentCell(int type, int row, int column);

private:
    int Code(int row, int column) const;

    GridModel* model;
    std::vector<std::vector<int>> data;
};

}  // namespace MatchCore
