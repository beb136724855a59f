#include "logic/board/super/SuperElementsHandler.h"

#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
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

namespace {

// A firing tile's own blast empties its cell: the hold of its cell or the removal queue keeps it. A
// tile neither holds is its caller's for the call (the logic states tested without board logic):
// the pointer then owns nothing.
MatchCore::TilePtr HeldForFiring(const RunContext& run, MatchCore::Tile& tile) {
    MatchCore::TilePtr held = MatchCore::HoldOf(run, tile);
    return held ? held : MatchCore::TilePtr(MatchCore::TilePtr(), &tile);
}

}  // namespace

void SuperElementsHandler::KillSuper(RunContext& run, MatchCore::Tile& tile) {
    if (!tile.SuperElement()) {
        return;
    }
    KillSuper(run, HeldForFiring(run, tile));
}

void SuperElementsHandler::KillSuperElementsFirst(RunContext& run,
                                                  const std::vector<MatchCore::Match>& matches) {
    for (const auto& match : matches) {
        for (MatchCore::Tile* tile : match.Tiles) {
            KillSuper(run, *tile);
        }
    }
}

void SuperElementsHandler::Combo(RunContext& run, const std::vector<MatchCore::Tile*>& tiles) {
    if (tiles.empty()) {
        return;
    }
    // Hold the first tile: the combo's blast empties its cell while it runs.
    const MatchCore::TilePtr first = HeldForFiring(run, *tiles[0]);
    std::shared_ptr<SuperElement> merged = superComboRules->AskForCombo(tiles);
    MatchCore::GridModel* model = run.Container.Model;
    for (const auto& tile : tiles) {
        tile->SetSuperElement(nullptr);
        if (model) {
            model->TileChanged(*tile);
        }
    }
    first->AssignSuperElement(std::move(merged));
    if (model) {
        model->TileChanged(*first);
    }
    KillSuper(run, first);
}

}  // namespace SuperElements
