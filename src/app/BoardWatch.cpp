#include "app/BoardWatch.h"

#include <algorithm>

#include "game/core/Starter.h"
#include "logic/board/BoardCheck.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/session/FlowHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"

void BoardWatch::Awake() {
    Engine::DontDestroyOnLoad(&Owner());
    instance = this;
}

void BoardWatch::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BoardWatch::LateUpdate() {
    const MatchCore::GridModel* model = RunContext::Current().Container.Model;
    if (!model || !RunContext::Current().Info.Moves || !RunContext::Current().Info.GameState) {
        watched = nullptr;
        return;
    }
    const int moves = RunContext::Current().Info.Moves->Value();
    if (model != watched) {
        // A new board: its first move is the first one to check.
        watched = model;
        lastMoves = moves;
        pending = false;
        return;
    }
    if (moves < lastMoves) {
        pending = true;
    }
    lastMoves = moves;
    if (!pending) {
        return;
    }
    const Starter* starter = Engine::FindObjectOfType<Starter>();
    if (!starter || !starter->Flow() || starter->Flow()->Handler()->HasPendingStages()) {
        return;
    }
    pending = false;
    ++checks;
    // Legal moves matter only while the level is played; after its end only the cells are checked.
    const GameStates state = RunContext::Current().Info.GameState->Value();
    const bool playing = state == GameStates::Started || state == GameStates::Tutorial;
    const auto found = MatchCore::BoardCheck::AfterMove(*model, playing ? moves : std::min(moves, 0),
                                                        RunContext::Current().PlayedRules().Selection, true);
    for (const auto& fault : found) {
        ++faults;
        Log::Error("Board check failed after a move: " + fault);
        if (print) {
            print("board-check FAILED " + fault);
        }
    }
}
