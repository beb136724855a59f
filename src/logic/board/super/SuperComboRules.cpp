/*
 * Counts the super elements of a group by type and picks the merged element from the counts. The
 * rules run from strongest to weakest and the first match wins, so their order is part of the
 * result. The counts belong to one AskForCombo call and are cleared at the start of the next.
 */
#include "logic/board/super/SuperComboRules.h"

#include "logic/board/super/Annihilator.h"
#include "logic/board/super/Bomb.h"
#include "logic/board/super/ColorPerformer.h"
#include "logic/board/super/Rocket.h"
#include "logic/util/ArgumentNullError.h"

namespace SuperElements {

SuperComboRules::SuperComboRules(MatchCore::GridModel* model) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
}

void SuperComboRules::AddElement(SuperElementType type) {
    // A type not seen before starts at 0 in the map, so its first element makes 1.
    ++elements[type];
}

int SuperComboRules::CountOf(SuperElementType type) const {
    auto it = elements.find(type);
    return it == elements.end() ? 0 : it->second;
}

std::shared_ptr<SuperElement> SuperComboRules::AskForCombo(const std::vector<MatchCore::Tile*>& tiles) {
    elements.clear();
    for (const auto& tile : tiles) {
        AddElement(tile->SuperElement()->Type());
    }
    const int killers = CountOf(SuperElementType::ColorKiller);
    const int bombs = CountOf(SuperElementType::Bomb);
    const int rockets =
        CountOf(SuperElementType::RocketHorizontal) + CountOf(SuperElementType::RocketVertical);

    if (killers >= 2) {
        return std::make_shared<Annihilator>(model);
    }
    // One killer, two bombs and a rocket give ColorBombs, as this test precedes those for rockets
    // and bomb pairs.
    if (killers == 1 && bombs >= 1) {
        return std::make_shared<ColorBombs>(model);
    }
    if (killers == 1 && rockets >= 1) {
        return std::make_shared<ColorRockets>(model);
    }
    if (bombs >= 2) {
        return std::make_shared<SuperBomb>(model);
    }
    if (rockets >= 1 && bombs == 1) {
        return std::make_shared<SuperCrossRocket>(model);
    }
    // Groups of rockets alone end here, as does whatever no rule above takes, even an empty list.
    return std::make_shared<CrossRocket>(model);
}

}  // namespace SuperElements
