#pragma once

#include <map>
#include <memory>
#include <vector>

#include "logic/board/super/SuperElement.h"
#include "logic/tiles/Tile.h"

namespace MatchCore {
class GridModel;
}

namespace SuperElements {

// What a group of neighbouring super elements merges into.
class SuperComboRules {
public:
    // Throws ArgumentNullError("model") for a null model.
    explicit SuperComboRules(MatchCore::GridModel* model);

    // The merge of the super elements the tiles carry; every tile must carry one.
    std::shared_ptr<SuperElement> AskForCombo(const std::vector<MatchCore::Tile*>& tiles);
    void AddElement(SuperElementType type);

private:
    int CountOf(SuperElementType type) const;

    MatchCore::GridModel* model;
    std::map<SuperElementType, int> elements;
};

}  // namespace SuperElements
