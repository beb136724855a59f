/*
 * Links one model tile to its visible object: tile notices and the run's position updates come in
 * and become animation calls, and taps go out through Click once its checks pass. Init and Bind
 * first drop the earlier tile's subscriptions, so a view can be reused for another tile. The ways
 * to leave the board share one order: highlight off, TileDeselected, then the animation.
 */
#include "logic/presentation/TileView.h"

#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/TutorialGate.h"
#include "logic/presentation/ObjectiveDestination.h"

// Tiles are shared and can outlive the view, so their handlers must not keep pointing at it.
TileView::~TileView() {
    UnsubscribeTile();
}

void TileView::Init(const TileSharedData* newSharedData, MatchCore::TilePtr newData) {
    UnsubscribeTile();
    sharedData = newSharedData;
    data = std::move(newData);
    if (data) {
        data->ViewDisappearing.Subscribe(this, &TileView::OnViewUpdate);
        data->SuperElementCreation.Subscribe(this, &TileView::OnSuperElementCreation);
        data->SuperElementExplosion.Subscribe(this, &TileView::OnSuperElementExplosion);
        // Kept apart from data so that UnsubscribeTile reaches the tile that was really subscribed
        // to; after Bind it stays null.
        subscribedTile = data;
    }
}

void TileView::Bind(const TileSharedData* newSharedData, MatchCore::TilePtr newData) {
    UnsubscribeTile();
    sharedData = newSharedData;
    data = std::move(newData);
}

void TileView::OnEnabled() {
    if (run) {
        positionUpdate =
            ScopedSubscription(run->Events.TilesPositionUpdate, this, &TileView::OnTilesPositionUpdate);
    }
    Highlight(false);
}

void TileView::OnDisabled() {
    // A flight cut short ends with the scene; its entry may be gone already.
    flyTarget = nullptr;
    positionUpdate.Reset();
    UnsubscribeTile();
}

void TileView::UnsubscribeTile() {
    if (subscribedTile) {
        subscribedTile->ViewDisappearing.Unsubscribe(this, &TileView::OnViewUpdate);
        subscribedTile->SuperElementCreation.Unsubscribe(this, &TileView::OnSuperElementCreation);
        subscribedTile->SuperElementExplosion.Unsubscribe(this, &TileView::OnSuperElementExplosion);
        subscribedTile = nullptr;
    }
}

void TileView::Click() {
    if (!run) {
        return;
    }
    const GameStates state = run->Info.GameState->Value();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return;
    }
    // The level is won: the finale plays the moves left.
    if (run->Events.Win->WasInvoked()) {
        return;
    }
    if (run->Gate.isActive && state == GameStates::Tutorial && run->Gate.tile) {
        if (!data || !run->Gate.Accepts(data->Row(), data->Column())) {
            run->Gate.Refused.Invoke();
            return;
        }
        // An accepted tile becomes the gate's tile before Click is raised, so listeners can read
        // which one was tapped.
        run->Gate.tile = data;
        run->Gate.Click.Invoke();
    }
    // With no moves left the tap stops here, though the gate may already have raised Click.
    if (run->Info.Moves->Value() >= 1) {
        OnClick();
    }
}

void TileView::PlayDisappearingAnimation() {
    if (run) {
        run->Events.TileViewMatch->Invoke(this);
    }
}

void TileView::Disappear() {
    Highlight(false);
    LeaveSelection();
    PlayCrushAnimation();
}

void TileView::DisappearWithFly(const Platform::Vec3& destination) {
    Highlight(false);
    LeaveSelection();
    PlayFlyAnimation(destination);
}

void TileView::DisappearWithFly(ObjectiveDestination& destination) {
    Highlight(false);
    LeaveSelection();
    // Set before the animation starts, so a fly that ends at once still reports its landing, after
    // OnFlyStarted.
    flyTarget = &destination;
    destination.OnFlyStarted();
    PlayFlyAnimation(destination.FlyDestination());
}

void TileView::LeaveSelection() {
    if (run) {
        run->Events.TileDeselected->Invoke(this);
    }
}

void TileView::FlyLanded() {
    if (ObjectiveDestination* target = flyTarget) {
        // Cleared first, so a repeated FlyLanded does not report a second landing.
        flyTarget = nullptr;
        target->OnFlyLanded();
    }
}
