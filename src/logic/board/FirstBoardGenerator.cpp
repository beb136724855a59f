#include "logic/board/FirstBoardGenerator.h"

#include <utility>

#include "logic/board/GridModel.h"
#include "logic/board/NumberGenerator.h"
#include "logic/board/Shuffler.h"
#include "logic/board/TileFactory.h"
#include "logic/util/ArgumentNullError.h"
#include "platform/services/Random.h"

namespace MatchCore {

FirstBoardGenerator::FirstBoardGenerator(GridModel* model, NumberGenerator* numbers, RandomSource& random)
    : model(model), numbers(numbers), random(&random) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(numbers, "numbers");
    rows = model->Rows();
    columns = model->Columns();
    stride = columns + 1;
    const auto cells = static_cast<size_t>(stride) * static_cast<size_t>(rows + 2);
    ids.assign(cells, Block);
    empties.assign(cells, 0);

    std::vector<unsigned char> feeds(cells, 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!model->IsTileHolder(row, column)) {
                continue;
            }
            const TilePtr& tile = model->Tiles(row, column);
            ids[static_cast<size_t>(At(row, column))] = tile ? tile->Id() : Empty;
            if (const EnvironmentCell* previous = model->Environments(row, column)->Previous) {
                feeds[static_cast<size_t>(At(previous->Row(), previous->Column()))] = 1;
            }
        }
    }
    kept = ids;
    // A chain starts at a holder that feeds no other cell and climbs the Previous links.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto index = static_cast<size_t>(At(row, column));
            if (ids[index] == Block || feeds[index]) {
                continue;
            }
            for (const EnvironmentCell* cell = model->Environments(row, column); cell;
                 cell = cell->Previous) {
                chains.push_back(At(cell->Row(), cell->Column()));
            }
            chains.push_back(-1);
        }
    }
}

int FirstBoardGenerator::Generate(int maxPasses) {
    // A fill leaves a tile in every holder, and only a removal takes one away: so after the first
    // fill, the fill that opens each later pass, and the last one, find nothing and draw nothing.
    Fill();
    int passes = 0;
    for (int pass = 1; pass <= maxPasses; ++pass) {
        passes = pass;
        if (!RemoveTilesWithEqualNeighbours()) {
            break;
        }
        // The after-match step of a preparing grid: fall, refill, shuffle check.
        Compress();
        Fill();
        CheckShuffle();
    }
    Store();
    return passes;
}

void FirstBoardGenerator::Fill() {
    // Top row first, left to right, as the tile generator fills. The empty cells are listed first
    // without a branch per cell: which cells are empty is as random as the ids.
    const int width = columns;
    int* cells = ids.data();
    int* next = empties.data();
    for (int row = 0; row < rows; ++row) {
        const int start = At(row, 0);
        for (int index = start; index < start + width; ++index) {
            *next = index;
            next += cells[index] == Empty;
        }
    }
    for (const int* empty = empties.data(); empty < next; ++empty) {
        cells[*empty] = numbers->GetRandomId();
    }
}

// The tests below are folded without branches, for the same reason, and vectorise.
bool FirstBoardGenerator::RemoveTilesWithEqualNeighbours() {
    const int width = columns;
    const int down = stride;
    const int* cells = ids.data();
    int* out = kept.data();
    unsigned any = 0;
    for (int row = 0; row < rows; ++row) {
        const int start = At(row, 0);
        for (int index = start; index < start + width; ++index) {
            const int id = cells[index];
            const unsigned paired = (id >= 0) & ((cells[index + 1] == id) | (cells[index - 1] == id) |
                                                 (cells[index + down] == id) | (cells[index - down] == id));
            // Empty is -1, all bits set.
            out[index] = id | -static_cast<int>(paired);
            any |= paired;
        }
    }
    return any != 0;
}

bool FirstBoardGenerator::HasEqualNeighbours() const {
    const int width = columns;
    const int down = stride;
    const int* cells = ids.data();
    unsigned any = 0;
    for (int row = 0; row < rows; ++row) {
        const int start = At(row, 0);
        for (int index = start; index < start + width; ++index) {
            const int id = cells[index];
            any |= (id >= 0) & ((cells[index + 1] == id) | (cells[index + down] == id));
        }
    }
    return any != 0;
}

void FirstBoardGenerator::Compress() {
    // The match handler lifts each hole to the top of its chain in row-major order; the links run up
    // their column, so that keeps every chain's tiles in order at its bottom, holes above them.
    const int* from = kept.data();
    int* cells = ids.data();
    const int* chain = chains.data();
    const int* end = chain + chains.size();
    while (chain < end) {
        const int* write = chain;
        const int* read = chain;
        for (; *read >= 0; ++read) {
            const int id = from[*read];
            cells[*write] = id;
            write += id >= 0;
        }
        for (; write < read; ++write) {
            cells[*write] = Empty;
        }
        chain = read + 1;
    }
}

void FirstBoardGenerator::CheckShuffle() {
    int counter = 0;
    while (!HasEqualNeighbours() && counter < Shuffler::maxShuffles) {
        ++counter;
        Shuffle();
    }
}

void FirstBoardGenerator::Shuffle() {
    // The shuffler's draws, in its order; a pair of holders swaps.
    for (int i = 0; i < Shuffler::repeats; ++i) {
        const int row1 = random->Range(0, rows);
        const int column1 = random->Range(0, columns);
        const int row2 = random->Range(0, rows);
        const int column2 = random->Range(0, columns);
        int& first = ids[static_cast<size_t>(At(row1, column1))];
        int& second = ids[static_cast<size_t>(At(row2, column2))];
        if (first != Block && second != Block) {
            std::swap(first, second);
        }
    }
}

void FirstBoardGenerator::Store() {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int id = ids[static_cast<size_t>(At(row, column))];
            model->SetTile(row, column, id >= 0 ? NewTile(id, row, column) : nullptr);
        }
    }
}

}  // namespace MatchCore
