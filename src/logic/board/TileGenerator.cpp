#include "logic/board/TileGenerator.h"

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
    model->CloseColumns();
    const bool announce = GameInfo::GridState->Value() != GridStates::Preparing;
    for (int row = 0; row < model->Rows(); ++row) {
        for (const int column : open) {
            if (!model->IsTileHolder(row, column) || model->Tiles(row, column)) {
                continue;
            }
            auto tile = NewTile(numberGenerator->GetRandomId(), row, column);
            model->SetTile(row, column, tile);
            if (announce) {
                GameEvents::TileSpawnAbove->Invoke(tile);
            }
        }
    }
}

}  // namespace MatchCore
