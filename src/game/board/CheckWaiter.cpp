#include "game/board/CheckWaiter.h"

#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"

void CheckWaiter::Awake() {
    positionSubscription =
        ScopedSubscription(GameEvents::TilesPositionUpdate, this, &CheckWaiter::OnTilesPositionUpdate);
}

void CheckWaiter::OnTilesPositionUpdate() {
    animationTimer = Timer(duration, false);
    hasToCheck = true;
}

void CheckWaiter::LateUpdate() {
    if (GameInfo::GameState->Value() == GameStates::Started && animationTimer.IsDone() && hasToCheck) {
        hasToCheck = false;
        GameEvents::Check->Invoke();
    }
}
