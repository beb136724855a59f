/*
 * Mixes the board by random swaps until the finder reports something, or until the allowed number
 * of rounds is used up.
 */
#include "board/Shuffler.h"

#include "board/GridModel.h"
#include "board/MatchFinder.h"
#include "core/ArgumentNullError.h"
#include "platform/services/Random.h"

namespace MatchCore {

Shuffler::Shuffler(GridModel* model, MatchFinder* finder) : model(model), finder(finder) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(finder, "finder");
}

bool Shuffler::NeedToShuffle() { return finder->FindAll(2).empty(); }

void Shuffler::CheckShuffle() {
    counter = 0;
    // The limit ends the loop on a board that no mixing helps, so NeedToShuffle() can still be
    // true afterwards.
    while (NeedToShuffle() && counter < maxShuffles) {
        ++counter;
        Shuffle();
    }
}

void Shuffler::Shuffle() {
    for (int i = 0; i < repeats; ++i) {
        const int row1 = Random::Range(0, model->Rows());
        const int column1 = Random::Range(0, model->Columns());
        const int row2 = Random::Range(0, model->Rows());
        const int column2 = Random::Range(0, model->Columns());
        // Both cells must be tile holders. A pair that fails is dropped, not drawn again, so a
        // round makes at most `repeats` swaps.
        if (model->IsTileHolder(row1, column1) && model->IsTileHolder(row2, column2)) {
            model->SwapTiles(row1, column1, row2, column2);
        }
    }
}

}  // namespace MatchCore
