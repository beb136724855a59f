#include "app/AutoPlayer.h"

#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/RunContext.h"
#include "platform/engine/GameObject.h"

bool AutoPlayer::BoardIsReady() {
    const GameStates state = RunContext::Current().Info.GameState->Value();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return false;
    }
    // The board logic of the running level: no move may be in the middle of being resolved.
    const Starter* starter = nullptr;
    Engine::ForEachComponentOfType<Starter>([&starter](const Starter* candidate) {
        starter = candidate->IsActiveAndEnabled() ? candidate : nullptr;
        return starter == nullptr;
    });
    if (!starter || !starter->Flow() || starter->Flow()->Handler()->HasPendingStages()) {
        return false;
    }
    // Every view of a board tile stands on its tile's cell: nothing falls, flies or shakes. (A view
    // that stays off its cell, which can happen, keeps the board from being ready.)
    bool atRest = true;
    Engine::ForEachComponentOfType<BoardTileView>([&atRest](const BoardTileView* view) {
        const auto& tile = view->TileData();
        if (!tile || !view->IsActiveAndEnabled()) {
            return true;
        }
        const Platform::Vec3 cell =
            RunContext::Current().Geometry.GetTilePosition(tile->Row(), tile->Column());
        const Platform::Vec3 at = view->Owner().Position();
        const float dx = at.x - cell.x;
        const float dy = at.y - cell.y;
        atRest = !(dx * dx + dy * dy > 1e-4f);
        return atRest;
    });
    return atRest;
}
