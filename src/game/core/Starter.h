#pragma once

#include <functional>
#include <memory>

#include "logic/core/FlowHolder.h"
#include "platform/engine/Component.h"

// The game scene's entry component, created before every other one: it rebuilds the hubs, lays out
// the board for the level and composes the board logic. R reloads the scene with the same level.
class Starter : public Engine::Component {
public:
    // A board to use instead of a generated one (tests and tools); empty in the game.
    std::shared_ptr<const MatchCore::PresetBoard> presetBoard;

    void Restart();

    // Observers of a run of the game scene (the launcher's event log): called right after the hubs
    // are rebuilt, before the board logic subscribes, and once the first board is ready.
    static inline std::function<void()> OnHubsCreated;
    static inline std::function<void(MatchCore::FlowHolder&)> OnBoardReady;
    MatchCore::FlowHolder* Flow() const { return flowHolder.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<MatchCore::FlowHolder> flowHolder;
};
