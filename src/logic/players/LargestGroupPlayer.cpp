/*
 * Picks a move without trying any out: a tutorial move first, then, by the level's rule, a single
 * tap on a group or three tiles of one id. MoveOptions supplies the choices in a fixed order, and
 * strict comparisons keep the first of equals. An empty result means no move was found.
 */
#include "logic/players/LargestGroupPlayer.h"

#include <algorithm>

#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/players/MoveOptions.h"
#include "logic/session/LevelSession.h"

std::vector<MovePlayer::Cell> LargestGroupPlayer::NextMove(LevelSession& session) {
    if (auto tutorial = TutorialMove(session)) {
        return *tutorial;
    }
    if (session.BlastRule()) {
        const MoveOptions::Blast* largest = nullptr;
        const MoveOptions::Blast* firstSuper = nullptr;
        // largest and firstSuper point into this vector, so it must stay unchanged until the tap
        // is returned.
        const std::vector<MoveOptions::Blast> moves = MoveOptions::BlastMoves(session);
        for (const MoveOptions::Blast& move : moves) {
            if (move.Super) {
                firstSuper = firstSuper ? firstSuper : &move;
            } else if (!largest || move.Size > largest->Size) {
                largest = &move;
            }
        }
        if (const MoveOptions::Blast* chosen = largest ? largest : firstSuper) {
            return {chosen->Tap};
        }
        return {};
    }

    const std::vector<MoveOptions::TapId> ids = MoveOptions::TapMoves(session);
    auto cellsOf = [&ids](int id) -> const std::vector<Cell>* {
        for (const auto& option : ids) {
            if (option.Id == id) {
                return &option.Cells;
            }
        }
        return nullptr;
    };
    const std::vector<Cell>* best = nullptr;
    int bestHelp = -1;
    if (const auto& objectives = session.Objectives().TargetModels) {
        for (const auto& objective : *objectives) {
            const std::vector<Cell>* cells = cellsOf(objective->Id);
            if (objective->RemainingAmount() <= 0 || !cells) {
                continue;
            }
            // Help is capped by both sides: 2 remaining with 9 tiles gives 2, 5 remaining with 4
            // tiles gives 4, so the second wins.
            const int help = std::min(objective->RemainingAmount(), static_cast<int>(cells->size()));
            if (help > bestHelp) {
                best = cells;
                bestHelp = help;
            }
        }
    }
    if (!best) {
        for (const auto& option : ids) {
            // bestHelp is still -1 here, as it changes only together with best, so it can now hold
            // the largest count.
            if (static_cast<int>(option.Cells.size()) > bestHelp) {
                best = &option.Cells;
                bestHelp = static_cast<int>(option.Cells.size());
            }
        }
    }
    if (!best) {
        return {};
    }
    // TapMoves drops ids with fewer than three cells, so these indexes exist.
    return {(*best)[0], (*best)[1], (*best)[2]};
}
