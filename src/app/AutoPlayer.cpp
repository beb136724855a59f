#include "app/AutoPlayer.h"

#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/presentation/PositionHelper.h"
#include "platform/engine/GameObject.h"

bool AutoPlayer::BoardIsReady() {
    const GameStates state = GameInfo::GameState->Value();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return false;
    }
    const Starter* starter = Engine::FindObjectOfType<Starter>();
    if (!starter || !starter->Flow() || starter->Flow()->Handler()->HasPendingStages()) {
        return false;
    }
    for (const BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        const auto& tile = view->TileData();
        if (!tile) {
            continue;
        }
        const Platform::Vec3 cell = PositionHelper::GetTilePosition(tile->Row(), tile->Column());
        const Platform::Vec3 at = view->Owner().Position();
        const float dx = at.x - cell.x;
        const float dy = at.y - cell.y;
        if (dx * dx + dy * dy > 1e-4f) {
            return false;
        }
    }
    return true;
}
