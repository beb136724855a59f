#include "logic/presentation/TileView.h"

#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/rules/ObjectiveDestination.h"
#include "logic/rules/TutorialGate.h"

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
        subscribedTile = data;
    }
}

void TileView::OnEnabled() {
    positionUpdate =
        ScopedSubscription(GameEvents::TilesPositionUpdate, this, &TileView::OnTilesPositionUpdate);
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
    const GameStates state = GameInfo::GameState->Value();
    if (state != GameStates::Started && state != GameStates::Tutorial) {
        return;
    }
    if (TutorialGate::isActive && state == GameStates::Tutorial && TutorialGate::tile) {
        if (!data || !TutorialGate::Accepts(data->Row(), data->Column())) {
            TutorialGate::Refused.Invoke();
            return;
        }
        TutorialGate::tile = data;
        TutorialGate::Click.Invoke();
    }
    if (GameInfo::Moves->Value() >= 1) {
        OnClick();
    }
}

void TileView::PlayDisappearingAnimation() {
    GameEvents::TileViewMatch->Invoke(this);
}

void TileView::Disappear() {
    Highlight(false);
    GameEvents::TileDeselected->Invoke(this);
    PlayCrushAnimation();
}

void TileView::DisappearWithFly(const Platform::Vec3& destination) {
    Highlight(false);
    GameEvents::TileDeselected->Invoke(this);
    PlayFlyAnimation(destination);
}

void TileView::DisappearWithFly(ObjectiveDestination& destination) {
    Highlight(false);
    GameEvents::TileDeselected->Invoke(this);
    flyTarget = &destination;
    destination.OnFlyStarted();
    PlayFlyAnimation(destination.FlyDestination());
}

void TileView::FlyLanded() {
    if (ObjectiveDestination* target = flyTarget) {
        flyTarget = nullptr;
        target->OnFlyLanded();
    }
}
