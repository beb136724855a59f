#pragma once

#include <memory>

#include "logic/session/FlowHolder.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// The game scene's entry component, created before every other one: it makes the level run when it
// is created, so the scene builder can hand the run to the components that play it, and builds it
// (fresh hubs, the board logic, the referee's rules), whose views are the scene's, when the scene
// wakes up. R reloads the scene with the same level.
class Starter : public Engine::Component {
public:
    // A run of `level` under `rules`, drawing from `random` (the game's). `presetBoard`: a board to use
    // instead of a generated one (tests and tools); empty in the game.
    Starter(std::shared_ptr<Level> level, GameRules rules, RandomSource& random,
            std::shared_ptr<const MatchCore::PresetBoard> presetBoard = nullptr);

    // The pauses of the after-match step in this scene (the board logic's own unless set).
    MatchCore::MatchHandler::Pauses afterMatchPauses;

    void Restart();

    // Raised with every run of the game scene right after it is made and before it is built, so an
    // observer (the launcher's event log) can follow the run from its first event; and as the scene
    // goes, while the run is still whole.
    static inline SimpleEvent<LevelSession*> SessionCreated;
    static inline SimpleEvent<LevelSession*> SessionEnding;

    LevelSession* Session() const { return session.get(); }
    // The scene's run, made with the starter and built when the scene wakes up.
    RunContext& Run() const { return session->Context(); }
    MatchCore::FlowHolder* Flow() const { return session && session->IsBuilt() ? &session->Flow() : nullptr; }

    // The built run of the game scene loaded now, for what lives beside the scenes (the launcher's
    // script and board watch, the page's probe); null without one.
    static LevelSession* Running();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<LevelSession> session;
    ScopedSubscription soundForward;
};
