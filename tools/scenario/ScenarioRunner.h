#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "RecordingTileView.h"
#include "ScenarioFile.h"
#include "logic/core/FlowHolder.h"

struct GameRules;

namespace Scenario {

// The rules of a selection rule as the shipped assets pair them: the blast selector with the blast
// game state, or the tap selector with the standard one (both with the preparing and after-game states).
GameRules RulesFor(bool blastRule);
// Clamp ranges wide enough for any board a scenario gives (up to 64 x 64, 1 to 6 ids, any moves).
void UseWideClamps();
// Settings::Level becomes a plain level of this size (the Colors pack, no named rows).
void UseLevel(int rows, int columns, int tilesAmount, int moves);

// Builds the board logic as the game scene does, with recording views, plays the steps of a
// scenario and writes one line per event.
class ScenarioRunner {
public:
    explicit ScenarioRunner(std::ostream& out);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Sets up the level, the rules and the board. Returns false (with `error`) when the level cannot
    // be built.
    bool Build(const ScenarioFile& scenario, std::string* error);
    // Plays every step of the scenario.
    void Run(const ScenarioFile& scenario);

    void Tap(int row, int column);
    void Wait(double seconds);
    void PrintBoard();

    MatchCore::FlowHolder& Flow() { return *flow; }
    // The live view shown at a cell, or null.
    RecordingTileView* ViewAt(int row, int column);

private:
    void Print(const std::string& line);
    void SubscribeListeners();
    void SpawnView(const MatchCore::TilePtr& tile);

    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnTileDataMatch(const MatchCore::TilePtr& tile);
    void OnTileSpawnAbove(const MatchCore::TilePtr& tile);
    void OnAfterMatch();
    void OnTilesPositionUpdate();
    void OnResetSelectedTiles();
    void OnMovesChanged(const int& moves);
    void OnTileViewMatch(TileView* const& view);

    std::ostream& out;
    bool printing = false;
    bool tapRule = false;
    std::unique_ptr<MatchCore::FlowHolder> flow;
    std::vector<std::unique_ptr<RecordingTileView>> views;
    std::vector<ScopedSubscription> subscriptions;
};

}  // namespace Scenario
