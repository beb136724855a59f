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
    // neighbours), without building the groups: this runs after every refill.
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const TilePtr& tile = model->Tiles(row, column);
            if (!tile) {
                continue;
            }
            if (column + 1 < model->Columns()) {
                const TilePtr& right = model->Tiles(row, column + 1);
                if (right && right->Id() == tile->Id()) {
                    return false;
                }
            }
            if (row + 1 < model->Rows()) {
                const TilePtr& below = model->Tiles(row + 1, column);
                if (below && below->Id() == tile->Id()) {
                    return false;
                }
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
