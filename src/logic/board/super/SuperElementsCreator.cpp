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

MatchShape SuperElementsCreator::ShapeOf(const MatchCore::Match& match) {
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
    return mostInRow == mostInColumn
               ? MatchShape::Square
               : (mostInRow > mostInColumn ? MatchShape::Horizontal : MatchShape::Vertical);
}

std::pair<MatchShape, MatchCore::TilePtr> SuperElementsCreator::GetShape(
    const MatchCore::Match& match) const {
    return {ShapeOf(match), match.Tiles.at(0)};
}

std::optional<SuperElementType> SuperElementsCreator::KindFor(const MatchCore::Match& match,
                                                              bool blastRules) {
    const int count = match.Count();
    // The smallest sizes that make anything look at the shape; larger ones only at the size.
    const int shaped = blastRules ? 5 : 4;
    const int largestShaped = blastRules ? 6 : 4;
    const int largestBomb = blastRules ? 8 : 5;
    if (count < shaped) {
        return std::nullopt;
    }
    if (count <= largestShaped) {
        switch (ShapeOf(match)) {
            case MatchShape::Horizontal:
                return SuperElementType::RocketHorizontal;
            case MatchShape::Vertical:
                return SuperElementType::RocketVertical;
            case MatchShape::Square:
                return SuperElementType::Bomb;
        }
    }
    return count <= largestBomb ? SuperElementType::Bomb : SuperElementType::ColorKiller;
}

void SuperElementsCreator::CreateKind(const MatchCore::Match& match, std::optional<SuperElementType> kind) {
    if (!kind) {
        return;
    }
    switch (*kind) {
        case SuperElementType::RocketHorizontal:
            Assign(match.Tiles[0], std::make_shared<HorizontalRocket>(model));
            break;
        case SuperElementType::RocketVertical:
            Assign(match.Tiles[0], std::make_shared<VerticalRocket>(model));
            break;
        case SuperElementType::ColorKiller:
            Assign(match.Tiles[0], std::make_shared<ColorKiller>(model));
            break;
        default:
            Assign(match.Tiles[0], std::make_shared<Bomb>(model));
            break;
    }
}

void SuperElementsCreator::Create(const MatchCore::Match& match) {
    CreateKind(match, KindFor(match, false));
}

void SuperElementsCreator::CreateBlast(const MatchCore::Match& match) {
    CreateKind(match, KindFor(match, true));
}

void SuperElementsCreator::Assign(const MatchCore::TilePtr& tile,
                                  std::shared_ptr<SuperElement> superElement) {
    if (model->Tiles(tile->Row(), tile->Column())) {
        tile->AssignSuperElement(std::move(superElement));
    }
}

}  // namespace SuperElements
