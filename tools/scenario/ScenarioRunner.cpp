#include "ScenarioRunner.h"

#include <cmath>

#include "BoardTokens.h"
#include "logic/board/AftergameState.h"
#include "logic/board/EventLines.h"
#include "logic/board/GameState.h"
#include "logic/board/GameStateBlast.h"
#include "logic/board/PreparingState.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

namespace Scenario {

namespace {
constexpr double FrameSeconds = 1.0 / 60.0;
}

GameRules RulesFor(bool blastRule) {
    GameRules rules;
    rules.Selection = blastRule ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    rules.PreparingState = std::make_shared<MatchCore::PreparingState>();
    if (blastRule) {
        rules.GameState = std::make_shared<MatchCore::GameStateBlast>();
    } else {
        rules.GameState = std::make_shared<MatchCore::GameState>();
    }
    rules.AftergameState = std::make_shared<MatchCore::AftergameState>();
    return rules;
}

void UseWideClamps() {
    GeneralConfig config = Settings::GeneralConfig();
    config.Rows = ClampedInt{1, 64};
    config.Columns = ClampedInt{1, 64};
    config.UniqueTilesAmount = ClampedInt{1, 6};
    config.Moves = ClampedInt{0, 1000000};
    Settings::SetGeneralConfig(config);
}

void UseLevel(int rows, int columns, int tilesAmount, int moves) {
    auto entity = std::make_shared<LevelConfigEntity>();
    entity->Rows = rows;
    entity->Columns = columns;
    entity->TilesAmount = tilesAmount;
    entity->Moves = moves;
    entity->Pack = "Colors";
    Settings::SetLevel(std::make_shared<Level>(entity));
}

ScenarioRunner::ScenarioRunner(std::ostream& out) : out(out) {}

ScenarioRunner::~ScenarioRunner() {
    // Views leave the tiles' notices before the logic goes.
    subscriptions.clear();
    views.clear();
    flow.reset();
}

void ScenarioRunner::Print(const std::string& line) {
    if (printing) {
        out << line << '\n';
    }
}

bool ScenarioRunner::Build(const ScenarioFile& scenario, std::string* error) {
    if (scenario.Seed) {
        Random::Seed(*scenario.Seed);
    } else {
        Random::SeedRandomly();
    }
    tapRule = !scenario.BlastRule;

    Settings::SetGameRules(RulesFor(scenario.BlastRule));

    // Level names of objective and spawn rows refer to the shipped configuration.
    if (!LevelConfigParser::LevelConfig) {
        LevelConfigParser::LoadShipped();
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
        entity = *scenario.Level;
    } else {
        entity.Rows = 9;
        entity.Columns = 9;
        entity.TilesAmount = scenario.TilesAmount;
        entity.Moves = scenario.Moves.value_or(50);
        entity.Pack = "Colors";
    }
    auto level = std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(entity));
    if (level->Rows() < 1 || level->Columns() < 1) {
        *error = "the level has no cells";
        return false;
    }
    Settings::SetLevel(level);

    // What the game scene's starter does: fresh hubs and clock, then the board logic.
    Platform::GameClock().Reset();
    GameInfo::Init();
    GameEvents::Init();
    SubscribeListeners();
    flow = std::make_unique<MatchCore::FlowHolder>();
    flow->Init(scenario.Board ? &*scenario.Board : nullptr);
    flow->Generator()->Numbers().QueueIds(scenario.Spawn);

    MatchCore::GridModel* model = flow->Model();
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            if (const auto& tile = model->Tiles(row, column)) {
                SpawnView(tile);
            }
        }
    }

    printing = true;
    GameInfo::Moves->SetValue(scenario.Moves.value_or(scenario.Board ? 50 : level->Moves()));
    GameInfo::GameState->SetValue(GameStates::Started);
    return true;
}

void ScenarioRunner::SubscribeListeners() {
    subscriptions.clear();
    subscriptions.emplace_back(GameEvents::Matches, this, &ScenarioRunner::OnMatches);
    subscriptions.emplace_back(GameEvents::TileDataMatch, this, &ScenarioRunner::OnTileDataMatch);
    subscriptions.emplace_back(GameEvents::TileSpawnAbove, this, &ScenarioRunner::OnTileSpawnAbove);
    subscriptions.emplace_back(GameEvents::AfterMatch, this, &ScenarioRunner::OnAfterMatch);
    subscriptions.emplace_back(GameEvents::TilesPositionUpdate, this, &ScenarioRunner::OnTilesPositionUpdate);
    subscriptions.emplace_back(GameEvents::ResetSelectedTiles, this, &ScenarioRunner::OnResetSelectedTiles);
    subscriptions.emplace_back(GameEvents::TileViewMatch, this, &ScenarioRunner::OnTileViewMatch);
    subscriptions.emplace_back(ChangeEventOf(GameInfo::Moves), this, &ScenarioRunner::OnMovesChanged);
}

void ScenarioRunner::SpawnView(const MatchCore::TilePtr& tile) {
    // Reuse a switched-off view, as the game's pool does.
    RecordingTileView* view = nullptr;
    for (auto& candidate : views) {
        if (!candidate->IsAlive()) {
            view = candidate.get();
            break;
        }
    }
    if (!view) {
        views.push_back(
            std::make_unique<RecordingTileView>([this](const std::string& line) { Print(line); }));
        view = views.back().get();
    }
    view->TapRule = tapRule;
    view->Spawn(nullptr, tile);
}

RecordingTileView* ScenarioRunner::ViewAt(int row, int column) {
    for (auto& view : views) {
        if (view->IsAlive() && view->IsTouchable() && view->ShownRow() == row &&
            view->ShownColumn() == column) {
            return view.get();
        }
    }
    return nullptr;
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
        Print("score " + std::to_string(GameInfo::Score->Value()));
    }
}

void ScenarioRunner::Tap(int row, int column) {
    Print("tap " + std::to_string(row) + " " + std::to_string(column));
    if (RecordingTileView* view = ViewAt(row, column)) {
        view->Click();
    }
}

void ScenarioRunner::Wait(double seconds) {
    const auto frames = static_cast<long>(std::llround(seconds / FrameSeconds));
    for (long i = 0; i < frames; ++i) {
        Platform::GameClock().BeginFrame(FrameSeconds);
    }
}

void ScenarioRunner::PrintBoard() {
    Print("board" + BoardLine(*flow->Model()));
}

void ScenarioRunner::OnMatches(const std::vector<MatchCore::Match>& matches) {
    Print(EventLines::Matches(matches));
}

void ScenarioRunner::OnTileDataMatch(const MatchCore::TilePtr& tile) {
    if (tile) {
        Print(EventLines::TileLine("remove", *tile));
    }
}

void ScenarioRunner::OnTileSpawnAbove(const MatchCore::TilePtr& tile) {
    Print(EventLines::TileLine("spawn", *tile));
    SpawnView(tile);
}

void ScenarioRunner::OnAfterMatch() {
    Print("afterMatch");
}
void ScenarioRunner::OnTilesPositionUpdate() {
    Print("positions");
}
void ScenarioRunner::OnResetSelectedTiles() {
    Print("reset");
}
void ScenarioRunner::OnMovesChanged(const int& moves) {
    Print("moves " + std::to_string(moves));
}

// No referee here: every matched tile crushes in place.
void ScenarioRunner::OnTileViewMatch(TileView* const& view) {
    view->Disappear();
}

}  // namespace Scenario
