#pragma once

#include <memory>

#include "logic/core/GameStates.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Events.h"

// Shows the fader exactly while the game is paused.
class FaderHolder : public Engine::Component {
public:
    Engine::GameObject* fader = nullptr;
    // The scene's game state (the run's in the game scene, the menu's own there).
    std::shared_ptr<ObservableValue<GameStates>> gameState;

    void OnGameStateChanged(const GameStates& gameState);

protected:
    void Awake() override;
    void OnDestroy() override { subscription.Reset(); }

private:
    ScopedSubscription subscription;
};
