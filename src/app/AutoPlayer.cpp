#include "app/AutoPlayer.h"

#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "platform/engine/GameObject.h"

bool AutoPlayer::BoardIsReady() {
    // The board logic of the running level: no move may be in the middle of being resolved.
    const LevelSession* session = Starter::Running();
    if (!session) {
        return false;
    }
    const GameStates state = session->State();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return false;
    }
    if (session->Flow().Handler()->HasPendingStages()) {
        return false;
    }
    const RunContext& run = session->Context();
    // Every view of a board tile stands on its tile's cell: nothing falls, flies or shakes. (A view
    // that stays off its cell, which can happen, keeps the board from being ready.)
    bool atRest = true;
    Engine::ForEachComponentOfType<BoardTileView>([&atRest, &run](const BoardTileView* view) {
        const auto& tile = view->TileData();
        if (!tile || !view->IsActiveAndEnabled()) {
            return true;
        }
        const Platform::Vec3 cell = run.Geometry.GetTilePosition(tile->Row(), tile->Column());
        const Platform::Vec3 at = view->Owner().Position();
        const float dx = at.x - cell.x;
        const float dy = at.y - cell.y;
        atRest = !(dx * dx + dy * dy > 1e-4f);
        return atRest;
    });
    return atRest;
}
