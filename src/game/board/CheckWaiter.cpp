/*
 * Turns position updates into one delayed Check event, raised from LateUpdate.
 */
#include "game/board/CheckWaiter.h"

#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"

void CheckWaiter::Awake() {
    positionSubscription = ScopedSubscription(RunContext::Current().Events.TilesPositionUpdate, this,
                                              &CheckWaiter::OnTilesPositionUpdate);
}

void CheckWaiter::OnTilesPositionUpdate() {
    // Each update restarts the wait: with a duration of 0.5, updates at 0 and 0.3 seconds give one
    // check, after 0.8.
    animationTimer = Timer(duration, false);
    hasToCheck = true;
}

void CheckWaiter::LateUpdate() {
    if (RunContext::Current().Info.GameState->Value() == GameStates::Started && animationTimer.IsDone() &&
        hasToCheck) {
        // Cleared before the event, so an update raised during the check can request another.
        hasToCheck = false;
        RunContext::Current().Events.Check->Invoke();
    }
}
