#include "logic/board/super/SuperElementsCreator.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/super/Bomb.h"
#include "logic/board/super/ColorPerformer.h"
#include "logic/board/super/Rocket.h"
#include "logic/core/ArgumentNullError.h"

namespace SuperElements {

const char* ToString(MatchShape shape) {
    switch (shape) {
        case MatchShape::Vertical:
            return "Vertical";
        case MatchShape::Horizontal:
            return "Horizontal";
        case MatchShape::Square:
            return "Square";
    }
    return "Unknown";
}

SuperElementsCreator::SuperElementsCreator(MatchCore::GridModel* model) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
}

void SuperElementsCreator::CountByKeys(std::vector<int>& table, int key) {
    if (key < 0) {
        return;
    }
    const auto index = static_cast<size_t>(key);
    if (index >= table.size()) {
        table.resize(index + 1, 0);
    }
    ++table[index];
}

std::pair<MatchShape, MatchCore::TilePtr> SuperElementsCreator::GetShape(
    const MatchCore::Match& match) const {
    for (const auto& tile : match.Tiles) {
        CountByKeys(byRow, tile->Row());
        CountByKeys(byColumn, tile->Column());
    }
    // The largest counts; each count is cleared as it is read, so the tables are zero again.
    int mostInRow = 0;
    int mostInColumn = 0;
    for (const auto& tile : match.Tiles) {
        if (tile->Row() >= 0) {
            int& count = byRow[static_cast<size_t>(tile->Row())];
            mostInRow = std::max(mostInRow, count);
            count = 0;
        }
        if (tile->Column() >= 0) {
            int& count = byColumn[static_cast<size_t>(tile->Column())];
            mostInColumn = std::max(mostInColumn, count);
            count = 0;
        }
    }
    MatchShape shape = mostInRow == mostInColumn
                           ? MatchShape::Square
                           : (mostInRow > mostInColumn ? MatchShape::Horizontal : MatchShape::Vertical);
    return {shape, match.Tiles.at(0)};
}

std::shared_ptr<SuperElement> SuperElementsCreator::RocketOrBomb(MatchShape shape) const {
    switch (shape) {
        case MatchShape::Horizontal:
            return std::make_shared<HorizontalRocket>(model);
        case MatchShape::Vertical:
            return std::make_shared<VerticalRocket>(model);
        case MatchShape::Square:
            return std::make_shared<Bomb>(model);
    }
    return std::make_shared<Bomb>(model);
}

void SuperElementsCreator::Create(const MatchCore::Match& match) {
    const int count = match.Count();
    if (count < 4) {
        return;
    }
    if (count == 4) {
        auto [shape, tile] = GetShape(match);
        Assign(tile, RocketOrBomb(shape));
    } else if (count == 5) {
        Assign(match.Tiles[0], std::make_shared<Bomb>(model));
    } else {
        Assign(match.Tiles[0], std::make_shared<ColorKiller>(model));
    }
}

void SuperElementsCreator::CreateBlast(const MatchCore::Match& match) {
    const int count = match.Count();
    if (count < 5) {
        return;
    }
    if (count <= 6) {
        auto [shape, tile] = GetShape(match);
        Assign(tile, RocketOrBomb(shape));
    } else if (count <= 8) {
        Assign(match.Tiles[0], std::make_shared<Bomb>(model));
    } else {
        Assign(match.Tiles[0], std::make_shared<ColorKiller>(model));
    }
}

void SuperElementsCreator::Assign(const MatchCore::TilePtr& tile,
                                  std::shared_ptr<SuperElement> superElement) {
    if (model->Tiles(tile->Row(), tile->Column())) {
        tile->AssignSuperElement(std::move(superElement));
    }
}

}  // namespace SuperElements
