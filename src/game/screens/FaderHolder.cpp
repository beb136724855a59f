#include "game/screens/FaderHolder.h"

#include "logic/core/GameInfo.h"

void FaderHolder::Awake() {
    if (!gameState) {
        return;
    }
    subscription = ScopedSubscription(ChangeEventOf(gameState), this, &FaderHolder::OnGameStateChanged);
    OnGameStateChanged(gameState->Value());
}

void FaderHolder::OnGameStateChanged(const GameStates& gameState) {
    if (!fader) {
        return;
    }
    // Closing a panel can go back to the tutorial or the target preview as well as to play: the
    // fader goes with every state but the pause, or it would stay up and take every touch.
    fader->SetActive(gameState == GameStates::Paused);
}
