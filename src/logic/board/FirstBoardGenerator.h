#pragma once

#include <vector>

class RandomSource;

namespace MatchCore {

class GridModel;
class NumberGenerator;

// Makes the first board on a plain grid of tile ids and creates the tile objects once, at the end.
// Each pass is the one the match handler runs while the grid is preparing: fill the empty holders,
// remove every tile that has an equal neighbour (exactly the tiles of the groups of two or more),
// let the columns fall, refill, reshuffle a board without a pair. It draws the same random numbers
// in the same order, so it leaves the same board and the same state of the random source; being
// silent, it raises no notification.
class FirstBoardGenerator {
public:
    // The model's cells and fall links must exist (EnvironmentGenerator::Generate); tiles already on
    // the model are kept as ids and made anew at the end. Tile ids are never negative.
    // Its shuffles draw from `random`, the source `numbers` draws from.
    FirstBoardGenerator(GridModel* model, NumberGenerator* numbers, RandomSource& random);

    // At most `maxPasses` fill-and-check passes, stopping after the first check that finds no
    // pair, then one last fill. Returns the number of passes run.
    int Generate(int maxPasses);

private:
    // Cell values besides tile ids: an empty holder, and a cell that never holds a tile.
    static constexpr int Empty = -1;
    static constexpr int Block = -2;

    // The grids have a border of Block cells (a row above, a row below, one column between the
    // rows), so every cell has four neighbours to compare with.
    int At(int row, int column) const { return (row + 1) * stride + column; }
    void Fill();
    // Copies the board into `kept` with every tile that has an equal neighbour taken away; false
    // when there is none.
    bool RemoveTilesWithEqualNeighbours();
    bool HasEqualNeighbours() const;
    // Lets every chain of `kept` fall into `ids`.
    void Compress();
    void CheckShuffle();
    void Shuffle();
    void Store();

    GridModel* model;
    NumberGenerator* numbers;
    RandomSource* random;
    int rows;
    int columns;
    int stride;
    std::vector<int> ids;      // the board
    std::vector<int> kept;     // the board after a removal, before the fall
    std::vector<int> empties;  // scratch of Fill
    std::vector<int> chains;   // every fall chain, bottom cell first, each ended by -1
};

}  // namespace MatchCore
