#include "game/board/BoardSettle.h"

#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/core/Container.h"
#include "logic/core/GameEvents.h"
#include "logic/presentation/PositionHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void BoardSettle::Start() {
    pending = 0;
    lastUpdate = -1e9;
    matchesSubscription = ScopedSubscription(GameEvents::Matches, this, &BoardSettle::OnMatches);
    positionSubscription =
        ScopedSubscription(GameEvents::TilesPositionUpdate, this, &BoardSettle::OnTilesPositionUpdate);
}

void BoardSettle::Stop() {
    matchesSubscription.Reset();
    positionSubscription.Reset();
}

bool BoardSettle::IsSettled(double now) const {
    const MatchCore::GridModel* model = Container::Model;
    if (pending > 0 || !model) {
        return false;
    }
    if (now >= lastUpdate + longestSettle) {
        return true;
    }
    for (const BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        const auto& tile = view->TileData();
        // Views on their way out (crushing, flying) no longer stand for a tile of the board.
        if (!tile || view->IsFlying() || model->Tiles(tile->Row(), tile->Column()) != tile) {
            continue;
        }
        const Platform::Vec3 cell = PositionHelper::GetTilePosition(tile->Row(), tile->Column());
        if ((view->Owner().Position() - cell).SqrMagnitude() > 1e-6f) {
            return false;
        }
    }
    return true;
}

void BoardSettle::OnMatches(const std::vector<MatchCore::Match>& matches) {
    // The match handler resolves a non-empty batch and ends it with exactly one position update.
    if (!matches.empty()) {
        ++pending;
    }
}

void BoardSettle::OnTilesPositionUpdate() {
    pending = pending > 0 ? pending - 1 : 0;
    lastUpdate = Engine::Time::Now();
}
