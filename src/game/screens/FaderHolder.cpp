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
    // Closing a panel can go back to the tutorial or the target preview as well as to play: the
    // fader goes with every state but the pause, or it would stay up and take every touch.
    fader->SetActive(gameState == GameStates::Paused);
}
