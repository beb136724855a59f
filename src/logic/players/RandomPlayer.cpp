#include "logic/players/RandomPlayer.h"

#include <utility>

#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/players/MoveOptions.h"
#include "logic/session/LevelSession.h"
#include "platform/services/Random.h"

std::vector<MovePlayer::Cell> RandomPlayer::NextMove(LevelSession& session) {
    if (auto tutorial = TutorialMove(session)) {
        return *tutorial;
    }
    // The draws are the run's own, from its game random source.
    RandomSource& random = session.Context().GameRandom();
    if (session.BlastRule()) {
        // Every tile a tap would take: the members of every group, and the super elements.
        std::vector<Cell> legal;
        MatchCore::MatchFinder& finder = *session.Flow().Finder();
        for (const MoveOptions::Blast& move : MoveOptions::BlastMoves(session)) {
            if (move.Super) {
                legal.push_back(move.Tap);
                continue;
            }
            for (const auto& tile : finder.FindNoSuper(move.Tap.first, move.Tap.second).Tiles) {
                legal.emplace_back(tile->Row(), tile->Column());
            }
        }
        if (legal.empty()) {
            return {};
        }
        return {legal[static_cast<size_t>(random.Range(0, static_cast<int>(legal.size())))]};
    }
    std::vector<MoveOptions::TapId> ids = MoveOptions::TapMoves(session);
    if (ids.empty()) {
        return {};
    }
    std::vector<Cell> cells = ids[static_cast<size_t>(random.Range(0, static_cast<int>(ids.size())))].Cells;
    // The first three of a partial shuffle.
    for (size_t i = 0; i < 3; ++i) {
        const auto pick =
            static_cast<size_t>(random.Range(static_cast<int>(i), static_cast<int>(cells.size())));
        std::swap(cells[i], cells[pick]);
    }
    cells.resize(3);
    return cells;
}
