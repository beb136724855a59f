#include "logic/board/Shuffler.h"

#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/util/ArgumentNullError.h"
#include "platform/services/Random.h"

namespace MatchCore {

Shuffler::Shuffler(GridModel* model, MatchFinder* finder, RandomSource& random)
    : model(model), finder(finder), random(&random) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(finder, "finder");
}

bool Shuffler::NeedToShuffle() {
    // The same answer as "FindAll(2) finds nothing" (a group of two is a pair of equal orthogonal
    // neighbours, super elements counted by their id), without building the groups: this runs after
    // every refill. The border of the codes holds no tile, so the last row and column need no check.
    const int* codes = model->Codes();
    const std::ptrdiff_t stride = model->CodeStride();
    for (int row = 0; row < model->Rows(); ++row) {
        const int* line = codes + row * stride;
        for (int column = 0; column < model->Columns(); ++column) {
            const int code = line[column];
            if (code != GridModel::NoTile && (GridModel::SameId(code, line[column + 1]) ||
                                              GridModel::SameId(code, line[column + stride]))) {
                return false;
            }
        }
    }
    return true;
}

void Shuffler::CheckShuffle() {
    counter = 0;
    while (NeedToShuffle() && counter < maxShuffles) {
        ++counter;
        ++totalShuffles;
        Shuffle();
    }
}

void Shuffler::Shuffle() {
    for (int i = 0; i < repeats; ++i) {
        const int row1 = random->Range(0, model->Rows());
        const int column1 = random->Range(0, model->Columns());
        const int row2 = random->Range(0, model->Rows());
        const int column2 = random->Range(0, model->Columns());
        if (model->IsTileHolder(row1, column1) && model->IsTileHolder(row2, column2)) {
            model->SwapTiles(row1, column1, row2, column2);
        }
    }
}

}  // namespace MatchCore
