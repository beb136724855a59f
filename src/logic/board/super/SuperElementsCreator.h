#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "logic/board/super/MatchShape.h"
#include "logic/board/super/SuperElement.h"
#include "logic/tiles/Match.h"

namespace MatchCore {
class GridModel;
}

namespace SuperElements {

// Decides which super element a large match leaves on its first tile, by size and shape.
class SuperElementsCreator {
public:
    // Throws ArgumentNullError("model") for a null model.
    explicit SuperElementsCreator(MatchCore::GridModel* model);

    // Standard rules: 4 tiles a rocket or a bomb by shape, 5 a bomb, 6 or more a colour killer.
    void Create(const MatchCore::Match& match);
    // Blast rules: 5 or 6 tiles a rocket or a bomb by shape, 7 or 8 a bomb, 9 or more a colour killer.
    void CreateBlast(const MatchCore::Match& match);
    // The kind Create (standard rules) or CreateBlast (blast rules) leaves for this match, or none;
    // the board shows it on a large group before the group is tapped.
    static std::optional<SuperElementType> KindFor(const MatchCore::Match& match, bool blastRules);
    // Attaches the super element when the tile's cell is still occupied; otherwise drops it.
    void Assign(MatchCore::Tile* tile, std::shared_ptr<SuperElement> superElement);

private:
    // Tallies of tiles by row and by column, all zero between uses (no allocation per match).
    struct Tallies {
        std::vector<int> byRow;
        std::vector<int> byColumn;
    };

    // Adds 1 to the count of `key` (a row or a column, never negative), the table growing to it.
    static void CountByKeys(std::vector<int>& table, int key);
    static MatchShape ShapeOf(const MatchCore::Match& match, Tallies& tallies);
    static std::optional<SuperElementType> KindFor(const MatchCore::Match& match, bool blastRules,
                                                   Tallies& tallies);
    void CreateKind(const MatchCore::Match& match, std::optional<SuperElementType> kind);

    MatchCore::GridModel* model;
    Tallies tallies;
};

}  // namespace SuperElements
