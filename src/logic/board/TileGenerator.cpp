#include "logic/board/TileGenerator.h"

#include "logic/board/GridModel.h"
#include "logic/board/TileFactory.h"
#include "logic/core/ArgumentNullError.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"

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
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            if (!model->IsTileHolder(row, column) || model->Tiles(row, column)) {
                continue;
            }
            auto tile = NewTile(numberGenerator->GetRandomId(), row, column);
            model->SetTile(row, column, tile);
            if (RunContext::Current().Info.GridState->Value() != GridStates::Preparing) {
                RunContext::Current().Events.TileSpawnAbove->Invoke(tile);
            }
        }
    }
}

}  // namespace MatchCore
