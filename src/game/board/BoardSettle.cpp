#include "game/board/BoardSettle.h"

#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void BoardSettle::Start() {
    pending = 0;
    lastUpdate = -1e9;
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &BoardSettle::OnMatches);
    positionSubscription =
        ScopedSubscription(run.Events.TilesPositionUpdate, this, &BoardSettle::OnTilesPositionUpdate);
}

void BoardSettle::Stop() {
    matchesSubscription.Reset();
    positionSubscription.Reset();
}

bool BoardSettle::IsSettled(double now) const {
    const MatchCore::GridModel* model = run.Container.Model;
    if (pending > 0 || !model) {
        return false;
    }
    if (now >= lastUpdate + longestSettle) {
        return true;
    }
    // Every view, in no order: the answer does not depend on it, and the engine's registry by class
    // costs what it holds where a walk of the scene costs every object (this runs every frame).
    bool settled = true;
    Engine::ForEachComponentOfType<BoardTileView>([this, model, &settled](const BoardTileView* view) {
        if (!view->IsActiveAndEnabled()) {
            return true;
        }
        const auto& tile = view->TileData();
        // Views on their way out (crushing, flying) no longer stand for a tile of the board.
        if (!tile || view->IsFlying() || model->Tiles(tile->Row(), tile->Column()) != tile) {
            return true;
        }
        const Platform::Vec3 cell = run.Geometry.GetTilePosition(tile->Row(), tile->Column());
        settled = !((view->Owner().Position() - cell).SqrMagnitude() > 1e-6f);
        return settled;
    });
    return settled;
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
