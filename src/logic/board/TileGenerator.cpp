#include "logic/board/TileGenerator.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/TileFactory.h"
#include "logic/core/ArgumentNullError.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"

namespace MatchCore {

TileGenerator::TileGenerator(GridModel* model) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
    numberGenerator = std::make_unique<NumberGenerator>();
}

TileGenerator::TileGenerator(GridModel* model, std::unique_ptr<NumberGenerator> numberGenerator)
    : model(model), numberGenerator(std::move(numberGenerator)) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(this->numberGenerator, "numberGenerator");
}

void TileGenerator::Fill() {
    // Only the columns a change left open can have an empty holder; the draws go top row first, left
    // to right, as over the whole board.
    model->OpenColumns(open);
    if (open.empty()) {
        return;
    }
    int lowest = -1;
    for (const int column : open) {
        lowest = std::max(lowest, model->LowestOpenRow(column));
    }
    // The bounds go before the tiles come: a handler that empties a cell opens its column again.
    openRows.clear();
    for (const int column : open) {
        openRows.push_back(model->LowestOpenRow(column));
    }
    model->CloseColumns();
    const bool announce = GameInfo::GridState->Value() != GridStates::Preparing;
    for (int row = 0; row <= lowest; ++row) {
        for (size_t i = 0; i < open.size(); ++i) {
            const int column = open[i];
            if (row > openRows[i] || model->Tiles(row, column) || !model->IsTileHolder(row, column)) {
                continue;
            }
            TilePtr tile = NewTile(numberGenerator->GetRandomId(), row, column);
            if (announce) {
                model->SetTile(row, column, tile);
                GameEvents::TileSpawnAbove->Invoke(std::move(tile));
            } else {
                model->SetTile(row, column, std::move(tile));
            }
        }
    }
}

}  // namespace MatchCore
