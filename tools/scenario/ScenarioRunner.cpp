/*
 * Sets up a level session from a parsed scenario, drives it step by step and writes the outcome as
 * text lines. Build must succeed before Run, Tap, Wait or PrintBoard, because they all use the
 * session it creates. The session's events reach the output through `lines` and Print, which stays
 * silent until the board is built. The rules and clamp ranges are set in the global Settings, so
 * they outlast the runner.
 */
#include "ScenarioRunner.h"

#include "BoardTokens.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/services/Random.h"

namespace Scenario {

GameRules RulesFor(bool blastRule) {
    GameRules rules;
    rules.Selection = blastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    rules.PreparingState = LogicStateKind::PreparingState;
    rules.GameState = blastRule ? LogicStateKind::GameStateBlast : LogicStateKind::GameState;
    rules.AftergameState = LogicStateKind::AftergameState;
    return rules;
}

// Starts from the current configuration, so settings other than these four ranges are kept.
void UseWideClamps() {
    GeneralConfig config = Settings::GeneralConfig();
    config.Rows = ClampedInt{1, 64};
    config.Columns = ClampedInt{1, 64};
    config.UniqueTilesAmount = ClampedInt{1, 6};
    config.Moves = ClampedInt{0, 1000000};
    Settings::SetGeneralConfig(config);
}

std::shared_ptr<Level> UseLevel(int rows, int columns, int tilesAmount, int moves) {
    auto entity = std::make_shared<LevelConfigEntity>();
    entity->Rows = rows;
    entity->Columns = columns;
    entity->TilesAmount = tilesAmount;
    entity->Moves = moves;
    entity->Pack = "Colors";
    return std::make_shared<Level>(entity, nullptr);
}

// The callback captures `this`, which ties `lines` to this very object.
ScenarioRunner::ScenarioRunner(std::ostream& out)
    : out(out), lines([this](const std::string& line) { Print(line); }) {}

ScenarioRunner::ScenarioRunner(std::ostream& out, std::shared_ptr<const LevelConfig> levels)
    : ScenarioRunner(out) {
    this->levels.Put(std::move(levels));
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Print(const std::string& line) {
    if (printing) {
        out << line << '\n';
    }
}

bool ScenarioRunner::Build(const ScenarioFile& scenario, std::string* error) {
    // Seeding comes before the session exists, so a fixed seed covers the building of the board as
    // well.
    if (scenario.Seed) {
        random.Seed(*scenario.Seed);
    } else {
        random.SeedRandomly();
    }

    Settings::SetGameRules(RulesFor(scenario.BlastRule));

    // Level names of objective and spawn rows refer to the shipped configuration.
    if (!levels.Config()) {
        LevelConfigParser::LoadShipped(levels);
    }

    LevelConfigEntity entity;
    if (scenario.Board) {
        // A given board is played at its own size, whatever the clamp ranges of the game say.
        UseWideClamps();
        entity.Rows = scenario.Board->Rows();
        entity.Columns = scenario.Board->Columns();
        entity.TilesAmount = scenario.TilesAmount;
        entity.Moves = scenario.Moves.value_or(50);
        entity.Pack = "Colors";
    } else if (scenario.Level) {
        // The level is taken as written; the scenario's own tile count is not applied to it.
        entity = *scenario.Level;
    } else {
        entity.Rows = 9;
        entity.Columns = 9;
        entity.TilesAmount = scenario.TilesAmount;
        entity.Moves = scenario.Moves.value_or(50);
        entity.Pack = "Colors";
    }
    auto level =
        std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(entity), levels.Config().get());
    // Asks the Level rather than the entity, so the check sees the size the level really reports.
    if (level->Rows() < 1 || level->Columns() < 1) {
        *error = "the level has no cells";
        return false;
    }
    // The run plays its level; the game's selected level is left as it was.
    LevelSession::Setup setup;
    if (scenario.Board) {
        setup.Preset = std::make_shared<const MatchCore::PresetBoard>(*scenario.Board);
    }
    setup.SpawnQueue = scenario.Spawn;
    // The session gets a pointer to the runner's source, which is declared before `session` and so
    // is destroyed after it.
    setup.Random = &random;
    session = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
    lines.Follow(*session);
    session->Build();

    // Switched on only after the session's Build, so lines reported while the board is being set
    // up are not written.
    printing = true;
    // The scenario's moves win. Without them a given board starts with 50 and other levels with
    // their own count: "moves": 5 beside a level of 30 starts with 5.
    session->StartRules(scenario.Moves.value_or(scenario.Board ? 50 : level->Moves()));
    session->SetState(GameStates::Started);
    return true;
}

void ScenarioRunner::Run(const ScenarioFile& scenario) {
    for (const Step& step : scenario.Steps) {
        switch (step.Kind) {
            case Step::Kind::Tap:
                Tap(step.Row, step.Column);
                break;
            case Step::Kind::Wait:
                Wait(step.Seconds);
                break;
            case Step::Kind::PrintBoard:
                PrintBoard();
                break;
        }
        // The score follows every step, waits and board prints included.
        Print("score " + std::to_string(session->Score()));
    }
}

// The tap line is printed first, so the events it causes appear below it.
void ScenarioRunner::Tap(int row, int column) {
    Print("tap " + std::to_string(row) + " " + std::to_string(column));
    session->Tap(row, column);
}

void ScenarioRunner::Wait(double seconds) {
    session->Advance(seconds);
}

// No blank is needed after "board", because BoardLine starts with one.
void ScenarioRunner::PrintBoard() {
    Print("board" + BoardLine(session->Model()));
}

}  // namespace Scenario
