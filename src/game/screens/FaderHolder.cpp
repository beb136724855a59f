#include "game/screens/FaderHolder.h"

#include "logic/core/RunContext.h"

void FaderHolder::Awake() {
    subscription = ScopedSubscription(ChangeEventOf(RunContext::Current().Info.GameState), this,
                                      &FaderHolder::OnGameStateChanged);
    OnGameStateChanged(RunContext::Current().Info.GameState->Value());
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
