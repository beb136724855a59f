/*
 * Keeps one private run that is built once and then overwritten by snapshots. Callers check Fits,
 * then Load a state, then Play moves on it; Play continues from wherever the run stands, so a
 * fresh trial needs another Load.
 */
#include "logic/players/SessionSandbox.h"

#include "logic/board/GridModel.h"
#include "logic/session/FlowHolder.h"
#include "platform/services/Random.h"

SessionSandbox::SessionSandbox(const LevelSession& played)
    : level(played.PlayedLevel()), cells(played.Cells()) {
    const MatchCore::GridModel& model = played.Model();
    auto board = std::make_shared<MatchCore::PresetBoard>();
    for (int row = 0; row < model.Rows(); ++row) {
        auto& line = board->Cells.emplace_back();
        for (int column = 0; column < model.Columns(); ++column) {
            // Cells are stored row by row: with 9 columns, row 2 and column 3 is index 21.
            line.push_back({(*cells)[static_cast<size_t>(row * model.Columns() + column)], -1, 0});
        }
    }
    LevelSession::Setup setup;
    setup.Isolated = true;
    setup.Sounds = false;
    setup.Preset = std::move(board);
    run = std::make_unique<LevelSession>(level, played.Context().PlayedRules(), std::move(setup));
    run->Build();
}

bool SessionSandbox::Fits(const LevelSession& played) const {
    const auto shape = played.Cells();
    // The level must be the same object, while the cells are compared by value.
    return played.PlayedLevel() == level && shape && cells && *shape == *cells;
}

LevelSession& SessionSandbox::Load(const SessionSnapshot& snapshot, std::uint32_t reseed) {
    run->Restore(snapshot);
    if (reseed != 0) {
        RandomSource& random = run->Context().GameRandom();
        // The first draw of the restored state goes into the seed, so the same snapshot and
        // `reseed` repeat the same drops.
        random.Seed(random.Next() ^ (reseed * 0x9E3779B9u));
    }
    return *run;
}

bool SessionSandbox::Play(const std::vector<MovePlayer::Cell>& taps) {
    const int before = run->Moves();
    for (const auto& [row, column] : taps) {
        run->Tap(row, column);
    }
    // Settles once after all taps, so the three taps of a tap-rule move belong together.
    run->Settle();
    // Counts calls, including those that spend no move.
    ++played;
    return run->Moves() < before;
}
