/*
 * Picks one move greedily: a tutorial answer is returned as it is, otherwise the active rule
 * decides how moves are valued. Under the blast rule every move gets a gain, played out in the
 * sandbox or estimated, and the largest wins; under the tap rule ids are compared by need, then by
 * number of cells. The sandbox outlives the call and is rebuilt only when it no longer fits the
 * run.
 */
#include "logic/players/ObjectivePlayer.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/players/MoveOptions.h"
#include "logic/players/SessionSandbox.h"
#include "logic/session/LevelSession.h"

ObjectivePlayer::ObjectivePlayer(bool tryOut) : tryOut(tryOut) {}

ObjectivePlayer::~ObjectivePlayer() = default;

std::vector<MovePlayer::Cell> ObjectivePlayer::NextMove(LevelSession& session) {
    if (auto tutorial = TutorialMove(session)) {
        return *tutorial;
    }
    const std::vector<int> needed = MoveOptions::Needed(session);
    if (session.BlastRule()) {
        const std::vector<MoveOptions::Blast> moves = MoveOptions::BlastMoves(session);
        if (moves.empty()) {
            return {};
        }
        std::optional<SessionSnapshot> saved;
        const MoveOptions::Blast* best = nullptr;
        // Below any gain of zero, so a first move that takes nothing still sets `best`.
        MoveOptions::Gain bestGain{-1, -1};
        for (const MoveOptions::Blast& move : moves) {
            MoveOptions::Gain gain;
            if (move.Super && tryOut) {
                if (!sandbox || !sandbox->Fits(session)) {
                    sandbox = std::make_unique<SessionSandbox>(session);
                }
                // Taken at most once per decision, at the first super element; each trial reloads
                // it, so no trial builds on another.
                if (!saved) {
                    saved = session.Snapshot();
                }
                LevelSession& trial = sandbox->Load(*saved);
                const int remaining = trial.RemainingTarget();
                const int score = trial.Score();
                sandbox->Play({move.Tap});
                gain = {remaining - trial.RemainingTarget(), trial.Score() - score};
            } else {
                gain = MoveOptions::Estimate(session, move, needed);
            }
            // Needed tiles decide before the total: {2, 5} beats {1, 9} but loses to {2, 6}. A
            // full tie keeps the earlier move.
            if (gain.NeededTaken > bestGain.NeededTaken ||
                (gain.NeededTaken == bestGain.NeededTaken && gain.Taken > bestGain.Taken)) {
                best = &move;
                bestGain = gain;
            }
        }
        return {best->Tap};
    }

    std::vector<MoveOptions::TapId> ids = MoveOptions::TapMoves(session);
    // Capped at the three tiles a move takes: needs of 7 and 3 both count as 3, and the number of
    // cells then decides.
    auto need = [&needed](const MoveOptions::TapId& option) {
        return std::min(3, needed[static_cast<size_t>(option.Id)]);
    };
    const MoveOptions::TapId* best = nullptr;
    for (const auto& option : ids) {
        if (!best || need(option) > need(*best) ||
            (need(option) == need(*best) && option.Cells.size() > best->Cells.size())) {
            best = &option;
        }
    }
    if (!best) {
        return {};
    }
    // Tiles with a super element first: their blasts take more.
    std::vector<Cell> cells = best->Cells;
    const MatchCore::GridModel& model = session.Model();
    std::stable_partition(cells.begin(), cells.end(), [&model](const Cell& cell) {
        return model.Tiles(cell.first, cell.second)->SuperElement() != nullptr;
    });
    // Only ever shortens, since TapMoves lists ids with at least three cells.
    cells.resize(3);
    return cells;
}
