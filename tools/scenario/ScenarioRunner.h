#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "ScenarioFile.h"
#include "logic/levels/LevelCatalog.h"
#include "logic/session/BoardEventLines.h"
#include "logic/session/FlowHolder.h"
#include "logic/session/LevelSession.h"
#include "logic/session/SessionTileView.h"

struct GameRules;

namespace Scenario {

// The rules of a selection rule as the shipped assets pair them: the blast selector with the blast
// game state, or the tap selector with the standard one (both with the preparing and after-game states).
GameRules RulesFor(bool blastRule);
// Clamp ranges wide enough for any board a scenario gives (up to 64 x 64, 1 to 6 ids, any moves).
void UseWideClamps();
// A plain level of this size (the Colors pack, no named rows).
std::shared_ptr<Level> UseLevel(int rows, int columns, int tilesAmount, int moves);

// Builds a level run as the game scene does, with the run's own views, plays the steps of a
// scenario and writes one line per event.
class ScenarioRunner {
public:
    explicit ScenarioRunner(std::ostream& out);
    // A scenario's level names its objective and spawn rows in `levels` (null: the shipped levels).
    ScenarioRunner(std::ostream& out, std::shared_ptr<const LevelConfig> levels);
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

    LevelSession& Session() { return *session; }
    MatchCore::FlowHolder& Flow() { return session->Flow(); }
    // The live view shown at a cell, or null.
    SessionTileView* ViewAt(int row, int column) { return session->ViewAt(row, column); }

private:
    void Print(const std::string& line);

    std::ostream& out;
    bool printing = false;
    BoardEventLines lines;
    // The run's game random source, seeded by the scenario.
    RandomSource random;
    // The levels a scenario's level names its objective and spawn rows in; the shipped ones unless given.
    LevelCatalog levels;
    std::unique_ptr<LevelSession> session;
};

}  // namespace Scenario
