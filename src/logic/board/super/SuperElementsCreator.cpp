/*
 * Works out from a match's size, and for some sizes its shape, which super element it earns, then
 * attaches that to the match's first tile. Both creating entry points run the same path and differ
 * only in the rule set they pass: tally rows and columns, pick a kind, build the element, assign
 * it. The tallies are a member reused from match to match, so each use must leave them zeroed. The
 * static query builds nothing and touches no creator.
 */
#include "logic/board/super/SuperElementsCreator.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/super/Bomb.h"
#include "logic/board/super/ColorPerformer.h"
#include "logic/board/super/Rocket.h"
#include "logic/util/ArgumentNullError.h"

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

// The table grows to the highest key seen and keeps that size: key 6 on a table of 4 makes it 7
// long, with the new counts zero. A negative key is skipped, since it would turn into a huge
// index.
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

MatchShape SuperElementsCreator::ShapeOf(const MatchCore::Match& match, Tallies& tallies) {
    for (const auto& tile : match.Tiles) {
        CountByKeys(tallies.byRow, tile->Row());
        CountByKeys(tallies.byColumn, tile->Column());
    }
    // The largest counts; each count is cleared as it is read, so the tables are zero again.
    int mostInRow = 0;
    int mostInColumn = 0;
    // Walking the tiles again clears just the entries the first pass raised. Later tiles of the
    // same row read 0, which cannot lower the maximum already taken.
    for (const auto& tile : match.Tiles) {
        if (tile->Row() >= 0) {
            int& count = tallies.byRow[static_cast<size_t>(tile->Row())];
            mostInRow = std::max(mostInRow, count);
            count = 0;
        }
        if (tile->Column() >= 0) {
            int& count = tallies.byColumn[static_cast<size_t>(tile->Column())];
            mostInColumn = std::max(mostInColumn, count);
            count = 0;
        }
    }
    // Four tiles in one row give 4 against 1, horizontal. A two by two block gives 2 against 2,
    // square, as does any other tie.
    return mostInRow == mostInColumn
               ? MatchShape::Square
               : (mostInRow > mostInColumn ? MatchShape::Horizontal : MatchShape::Vertical);
}

std::optional<SuperElementType> SuperElementsCreator::KindFor(const MatchCore::Match& match,
                                                              bool blastRules) {
    // A static call has no creator whose tallies it could borrow, so it pays for its own tables.
    Tallies scratch;
    return KindFor(match, blastRules, scratch);
}

std::optional<SuperElementType> SuperElementsCreator::KindFor(const MatchCore::Match& match, bool blastRules,
                                                              Tallies& tallies) {
    const int count = match.Count();
    // The smallest sizes that make anything look at the shape; larger ones only at the size.
    const int shaped = blastRules ? 5 : 4;
    // Under standard rules both shaped limits are 4, so a single size looks at the shape.
    const int largestShaped = blastRules ? 6 : 4;
    const int largestBomb = blastRules ? 8 : 5;
    if (count < shaped) {
        return std::nullopt;
    }
    if (count <= largestShaped) {
        switch (ShapeOf(match, tallies)) {
            case MatchShape::Horizontal:
                return SuperElementType::RocketHorizontal;
            case MatchShape::Vertical:
                return SuperElementType::RocketVertical;
            case MatchShape::Square:
                return SuperElementType::Bomb;
        }
    }
    // Only sizes above the shaped range get here, as each shape returns.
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
        // Bomb is the one other kind that KindFor yields.
        default:
            Assign(match.Tiles[0], std::make_shared<Bomb>(model));
            break;
    }
}

void SuperElementsCreator::Create(const MatchCore::Match& match) {
    CreateKind(match, KindFor(match, false, tallies));
}

void SuperElementsCreator::CreateBlast(const MatchCore::Match& match) {
    CreateKind(match, KindFor(match, true, tallies));
}

void SuperElementsCreator::Assign(MatchCore::Tile* tile, std::shared_ptr<SuperElement> superElement) {
    // Tests that the cell is occupied, not that this very tile occupies it. The change is
    // announced after the attachment, so the model is told about a tile that already carries its
    // element.
    if (model->Tiles(tile->Row(), tile->Column())) {
        tile->AssignSuperElement(std::move(superElement));
        model->TileChanged(*tile);
    }
}

}  // namespace SuperElements
