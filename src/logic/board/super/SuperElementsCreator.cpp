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

void SuperElementsCreator::CountByKeys(std::map<int, int>& table, int key) {
    ++table[key];
}

std::pair<MatchShape, MatchCore::TilePtr> SuperElementsCreator::GetShape(
    const MatchCore::Match& match) const {
    std::map<int, int> byRow;
    std::map<int, int> byColumn;
    for (const auto& tile : match.Tiles) {
        CountByKeys(byRow, tile->Row());
        CountByKeys(byColumn, tile->Column());
    }
    int mostInRow = 0;
    for (const auto& [row, count] : byRow) {
        mostInRow = std::max(mostInRow, count);
    }
    int mostInColumn = 0;
    for (const auto& [column, count] : byColumn) {
        mostInColumn = std::max(mostInColumn, count);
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
