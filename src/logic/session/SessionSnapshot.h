#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/core/GameStates.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

// The whole state of a level run at one moment, as plain data: the board with its super elements,
// the removed tiles whose views are still to be told, the tap selection, moves, score, states,
// objectives, the random source, the clock and every pending after-match step and referee check.
// A run restored from it plays on exactly as the original would.
struct SessionSnapshot {
    enum class Outcome { Playing, Won, Lost };

    // A cell's tile: its id (-1: none) and the kind of its super element (0: none).
    struct TileState {
        int Id = -1;
        int SuperType = 0;
    };
    // A removed tile still waiting for its view to be told.
    struct LooseTile {
        int Id = 0;
        int Row = 0;
        int Column = 0;
        int SuperType = 0;
    };
    // A selected tile: a cell of the board (row-major index), or a loose tile.
    struct Selected {
        bool Loose = false;
        int Index = 0;
    };
    // Something waiting on the clock, in scheduling order.
    struct Pending {
        enum class Kind { ViewsStep, FallStep, WinCheck, LoseCheck };
        Kind What = Kind::ViewsStep;
        double FallPause = 0.0;
        Platform::Clock::Timing Timing;
    };

    int Rows = 0;
    int Columns = 0;
    // Cell codes (0 ordinary, 1 block, 2 glass), row-major; shared by the snapshots of one run.
    std::shared_ptr<const std::vector<int>> Cells;
    std::vector<TileState> Tiles;
    std::vector<LooseTile> Loose;
    // Indices into Loose, oldest first; a tile announced twice is queued twice.
    std::vector<int> Queue;
    int SelectedId = -10;
    std::vector<Selected> Selection;
    std::vector<Pending> Waiting;

    bool RulesStarted = false;
    std::vector<std::int32_t> ObjectiveAmounts;
    bool WinRaised = false;
    bool LoseRaised = false;
    Outcome Result = Outcome::Playing;

    int Moves = 0;
    int Score = 0;
    GameStates State = GameStates::Preparing;
    GridStates Grid = GridStates::Preparing;
    int SuperCounter = 0;
    std::vector<int> SpawnQueue;

    Random::State RandomState;
    double Time = 0.0;
    double DeltaTime = 0.0;
    std::uint64_t Frame = 0;
};
