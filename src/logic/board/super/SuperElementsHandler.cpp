#include "logic/board/super/SuperElementsHandler.h"

#include "logic/board/GridModel.h"
#include "logic/board/super/SuperComboRules.h"
#include "logic/board/super/SuperElement.h"
#include "logic/core/RunContext.h"
#include "logic/util/ArgumentNullError.h"

namespace SuperElements {

SuperElementsHandler::SuperElementsHandler(SuperComboRules* superComboRules)
    : superComboRules(superComboRules) {
    ArgumentNullError::ThrowIfNull(superComboRules, "superComboRules");
}

void SuperElementsHandler::KillSuper(RunContext& run, const MatchCore::TilePtr& tile) {
    if (!tile || !tile->SuperElement()) {
        return;
    }
    ++superCounter;
    tile->PlaySuperElementExplodeAnimation();
    // Keep the element alive through its own blast: a colour bomb may replace it on this tile.
    std::shared_ptr<SuperElement> element = tile->SuperElement();
    element->Action(run, tile);
}

void SuperElementsHandler::KillSuperElementsFirst(RunContext& run,
                                                  const std::vector<MatchCore::Match>& matches) {
    for (const auto& match : matches) {
        for (const auto& tile : match.Tiles) {
            KillSuper(run, tile);
        }
    }
}

void SuperElementsHandler::Combo(RunContext& run, const std::vector<MatchCore::TilePtr>& tiles) {
    if (tiles.empty()) {
        return;
    }
    std::shared_ptr<SuperElement> merged = superComboRules->AskForCombo(tiles);
    MatchCore::GridModel* model = run.Container.Model;
    for (const auto& tile : tiles) {
        tile->SetSuperElement(nullptr);
        if (model) {
            model->TileChanged(*tile);
        }
    }
    // Hold the first tile: the combo's blast empties its cell while it runs.
    MatchCore::TilePtr first = tiles[0];
    first->AssignSuperElement(std::move(merged));
    if (model) {
        model->TileChanged(*first);
    }
    KillSuper(run, first);
}

}  // namespace SuperElements
