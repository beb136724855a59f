#pragma once

#include <memory>

#include "logic/board/EnvironmentGenerator.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchChecker.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/MatchHandler.h"
#include "logic/board/MatchLogic.h"
#include "logic/board/Shuffler.h"
#include "logic/board/TileGenerator.h"
#include "logic/board/super/SuperComboRules.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"
#include "logic/selection/TileSelector.h"

class RunContext;

namespace MatchCore {

// A board given cell by cell instead of generated (the scenario runner, tests, benchmarks).
struct PresetBoard {
    struct Cell {
        int Code = 0;       // 0 ordinary, 1 block, 2 glass
        int TileId = -1;    // -1: no tile
        int SuperType = 0;  // 0: none, else a SuperElements::SuperElementType value
    };
    std::vector<std::vector<Cell>> Cells;  // row 0 first

    int Rows() const { return static_cast<int>(Cells.size()); }
    int Columns() const { return Cells.empty() ? 0 : static_cast<int>(Cells[0].size()); }
};

// The composition root of the board logic: creates the model and every logic object in a fixed
// order, wires them by constructor arguments, picks the selection rule, makes the first board and
// switches the grid to play. It owns them all for the run of the game scene.
class FlowHolder {
public:
    // The board logic of `run`: its level and rules, its hubs.
    explicit FlowHolder(RunContext& run) : run(run) {}
    ~FlowHolder();
    FlowHolder(const FlowHolder&) = delete;
    FlowHolder& operator=(const FlowHolder&) = delete;

    // Builds and starts the board logic for the run's level and rules. With a
    // preset, the board is that one (its size, cells and tiles; empty cells stay empty) instead of
    // a generated one; everything else is composed the same way.
    void Init(const PresetBoard* preset = nullptr);
    void CreateSelector();
    // The first board: the cells and links, then up to 50 fill-and-check passes and a last fill,
    // run on a plain grid of tile ids (FirstBoardGenerator) and silent.
    void GenerateWithoutMatches();
    // The same board through the tile objects: each pass fills with the tile generator and lets the
    // checker raise its groups, which the match handler resolves (silently, while the grid is
    // preparing). Kept as the reference the grid of ids is tested against; same board, same draws.
    void GenerateWithoutMatchesByPasses();

    // The number of fill-and-check passes the last GenerateWithoutMatches ran.
    int GenerationPasses() const { return generationPasses; }
    static constexpr int MaxGenerationPasses = 50;

    GridModel* Model() const { return model.get(); }
    TileGenerator* Generator() const { return tileGenerator.get(); }
    TileSelector* Selector() const { return tileSelector.get(); }
    MatchFinder* Finder() const { return matchFinder.get(); }
    MatchHandler* Handler() const { return matchHandler.get(); }
    SuperElements::SuperElementsHandler* SuperHandler() const { return superElementsHandler.get(); }
    MatchCore::Shuffler* BoardShuffler() const { return shuffler.get(); }

private:
    RunContext& run;
    // Fields in declaration order; destroyed in reverse, so the subscribers go before the model.
    std::unique_ptr<GridModel> model;
    std::unique_ptr<EnvironmentGenerator> environmentGenerator;
    std::unique_ptr<TileGenerator> tileGenerator;
    std::unique_ptr<MatchFinder> matchFinder;
    std::unique_ptr<MatchLogic> matchLogic;
    std::unique_ptr<MatchChecker> matchChecker;
    std::unique_ptr<Shuffler> shuffler;
    std::unique_ptr<SuperElements::SuperElementsHandler> superElementsHandler;
    std::unique_ptr<SuperElements::SuperComboRules> superComboRules;
    std::unique_ptr<SuperElements::SuperElementsCreator> superElementsCreator;
    std::unique_ptr<MatchHandler> matchHandler;
    std::unique_ptr<TileSelector> tileSelector;
    void PlacePreset(const PresetBoard& preset);

    int generationPasses = 0;
};

}  // namespace MatchCore
