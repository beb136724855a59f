#pragma once

#include <memory>

#include "logic/session/FlowHolder.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// The game scene's entry component, created before every other one: it lays out the board for the
// level and builds the level run (fresh hubs, the board logic, the referee's rules), whose views are
// the scene's. R reloads the scene with the same level.
class Starter : public Engine::Component {
public:
    // A board to use instead of a generated one (tests and tools); empty in the game.
    std::shared_ptr<const MatchCore::PresetBoard> presetBoard;
    // The pauses of the after-match step in this scene (the board logic's own unless set).
    MatchCore::MatchHandler::Pauses afterMatchPauses;

    void Restart();

    // Raised with every run of the game scene right after it is made and before it is built, so an
    // observer (the launcher's event log) can follow the run from its first event.
    static inline SimpleEvent<LevelSession*> SessionCreated;

    LevelSession* Session() const { return session.get(); }
    MatchCore::FlowHolder* Flow() const { return session && session->IsBuilt() ? &session->Flow() : nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<LevelSession> session;
    ScopedSubscription soundForward;
};
