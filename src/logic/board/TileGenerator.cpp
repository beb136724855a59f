#include "logic/board/TileGenerator.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/TileFactory.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

TileGenerator::TileGenerator(RunContext& run, GridModel* model) : run(run), model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
    numberGenerator = std::make_unique<NumberGenerator>(run.PlayedLevel().get(), run.GameRandom());
}

TileGenerator::TileGenerator(RunContext& run, GridModel* model,
                             std::unique_ptr<NumberGenerator> numberGenerator)
    : run(run), model(model), numberGenerator(std::move(numberGenerator)) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(this->numberGenerator, "numberGenerator");
}

void TileGenerator::Fill() {
    // Only the columns a change left open can have an empty holder; the draws go top row first, left
    // to right, as over the whole board, but each row looks at the open columns alone.
    const int columns = model->Columns();
    const int* bottoms = model->LowestOpenRows().data();
    openColumns.resize(static_cast<size_t>(columns));
    OpenColumn* open = openColumns.data();
    int opened = 0;
    int lowest = -1;
    for (int column = 0; column < columns; ++column) {
        const int bottom = bottoms[column];
        if (bottom >= 0) {
            open[opened++] = OpenColumn{column, bottom};
            lowest = std::max(lowest, bottom);
        }
    }
    if (lowest < 0) {
        return;
    }
    // The bounds are read before the tiles come: a handler that empties a cell opens its column again.
    model->CloseColumns();
    const bool announce = run.Info.GridState->Value() != GridStates::Preparing;
    for (int row = 0; row <= lowest; ++row) {
        for (int i = 0; i < opened; ++i) {
            const int column = open[i].Column;
            if (row > open[i].Bottom || !model->IsTileHolder(row, column) || model->Tiles(row, column)) {
                continue;
            }
            model->SetTile(row, column, NewTile(numberGenerator->GetRandomId(), row, column));
            if (announce) {
                // The cell's own tile, not a copy: the handlers (views, event lines) leave the board
                // alone while they hear of it.
                run.Events.TileSpawnAbove->InvokeShared(model->Tiles(row, column));
            }
        }
    }
}

}  // namespace MatchCore
