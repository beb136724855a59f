#include "game/screens/FaderHolder.h"

#include "logic/core/GameInfo.h"

void FaderHolder::Awake() {
    subscription =
        ScopedSubscription(ChangeEventOf(GameInfo::GameState), this, &FaderHolder::OnGameStateChanged);
    OnGameStateChanged(GameInfo::GameState->Value());
}

void FaderHolder::OnGameStateChanged(const GameStates& gameState) {
    if (!fader) {
        return;
    }
    if (gameState == GameStates::Started) {
        fader->SetActive(false);
    } else if (gameState == GameStates::Paused) {
        fader->SetActive(true);
    }
}
