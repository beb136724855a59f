/*
 * Runs the board checks after a move has been taken and fully resolved. LateUpdate compares the
 * move count with that of the last frame, notes a fall in pending, and waits as many frames as the
 * handler still has stages.
 */
#include "app/BoardWatch.h"

#include <algorithm>

#include "game/core/Starter.h"
#include "logic/board/BoardCheck.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/GameInfo.h"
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
    LevelSession* session = Starter::Running();
    const MatchCore::GridModel* model = session ? session->Context().Container.Model : nullptr;
    if (!model) {
        // Forgetting the board makes the next one count as new even if its model lies at the same
        // address.
        watched = nullptr;
        return;
    }
    const int moves = session->Moves();
    if (model != watched) {
        // A new board: its first move is the first one to check.
        watched = model;
        lastMoves = moves;
        pending = false;
        return;
    }
    // Only a fall counts: 20 to 19 asks for a check, while moves added, 19 to 24, do not.
    if (moves < lastMoves) {
        pending = true;
    }
    lastMoves = moves;
    if (!pending) {
        return;
    }
    if (session->Flow().Handler()->HasPendingStages()) {
        return;
    }
    pending = false;
    ++checks;
    // Legal moves matter only while the level is played; after its end only the cells are checked.
    const GameStates state = session->State();
    const bool playing = state == GameStates::Started || state == GameStates::Tutorial;
    // After the end with 7 moves left, min(7, 0) passes 0.
    const auto found = MatchCore::BoardCheck::AfterMove(*model, playing ? moves : std::min(moves, 0),
                                                        session->Context().PlayedRules().Selection, true);
    for (const auto& fault : found) {
        ++faults;
        Log::Error("Board check failed after a move: " + fault);
        if (print) {
            print("board-check FAILED " + fault);
        }
    }
}
