#include "app/EventLog.h"

#include "app/AnalyticsClient.h"
#include "app/LevelConfigLoader.h"

#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "game/presentation/TileBlastView.h"
#include "game/screens/PopupHandler.h"
#include "logic/board/EventLines.h"
#include "logic/board/GridModel.h"
#include "logic/board/super/SuperElement.h"
#include "logic/core/FlowHolder.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/persistence/SaveFile.h"
#include "logic/rules/ObjectiveModel.h"
#include "logic/rules/RefereeModel.h"

EventLog::EventLog(std::ostream& out) : out(out) {
    Starter::OnHubsCreated = [this] { OnHubsCreated(); };
    Starter::OnBoardReady = [this](MatchCore::FlowHolder& flow) { OnBoardReady(flow); };
    processSubscriptions.Add(PopupHandler::Opened, [this](const PopupName& name) {
        Print(std::string("popup ") + ToString(name));
    });
    processSubscriptions.Add(SaveFile::Saved, [this](const std::filesystem::path& file) {
        Print("saved " + file.filename().string());
    });
    processSubscriptions.Add(LevelConfigLoader::DownloadFinished,
                             [this](const bool& ok) { Print(ok ? "download OK" : "download FAILED"); });
    processSubscriptions.Add(AnalyticsClient::Stored,
                             [this](const std::string& name) { Print("analytics " + name); });
    engineListeners.push_back(BoardTileView::Disappeared.AddListener(
        [this](int id, bool flew) { Print((flew ? "fly " : "crush ") + std::to_string(id)); }));
    engineListeners.push_back(TileBlastView::Shaken.AddListener([this](int row, int column) {
        Print("shake " + std::to_string(row) + " " + std::to_string(column));
    }));
}

EventLog::~EventLog() {
    Starter::OnHubsCreated = nullptr;
    Starter::OnBoardReady = nullptr;
    BoardTileView::Disappeared.RemoveListener(engineListeners[0]);
    TileBlastView::Shaken.RemoveListener(engineListeners[1]);
}

void EventLog::Print(const std::string& line) {
    out << line << '\n' << std::flush;
}

void EventLog::OnHubsCreated() {
    // Fresh hubs: subscribe before the board logic does, so each line comes when its event is raised.
    subscriptions.clear();
    objectivesWatched = false;
    boardEvents = false;
    subscriptions.emplace_back(GameEvents::Matches, this, &EventLog::OnMatches);
    subscriptions.emplace_back(GameEvents::TileDataMatch, this, &EventLog::OnTileDataMatch);
    subscriptions.emplace_back(GameEvents::TileSpawnAbove, this, &EventLog::OnTileSpawnAbove);
    subscriptions.emplace_back(GameEvents::AfterMatch, this, &EventLog::OnAfterMatch);
    subscriptions.emplace_back(GameEvents::TilesPositionUpdate, this, &EventLog::OnTilesPositionUpdate);
    subscriptions.emplace_back(GameEvents::ResetSelectedTiles, this, &EventLog::OnResetSelectedTiles);
    subscriptions.emplace_back(GameEvents::Win, this, &EventLog::OnWin);
    subscriptions.emplace_back(GameEvents::Lose, this, &EventLog::OnLose);
    subscriptions.emplace_back(ChangeEventOf(GameInfo::Moves), this, &EventLog::OnMovesChanged);
    subscriptions.emplace_back(ChangeEventOf(GameInfo::GameState), this, &EventLog::OnGameStateChanged);
}

void EventLog::OnBoardReady(MatchCore::FlowHolder& flow) {
    // Generation is silent; from here on every tile of the board is watched for its super element.
    boardEvents = true;
    const MatchCore::GridModel* model = flow.Model();
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            if (const auto& tile = model->Tiles(row, column)) {
                WatchTile(tile);
            }
        }
    }
}

void EventLog::WatchTile(const MatchCore::TilePtr& tile) {
    std::weak_ptr<MatchCore::Tile> weak = tile;
    tile->SuperElementCreation.Subscribe(this, [this, weak] {
        if (auto t = weak.lock(); t && t->SuperElement()) {
            Print(EventLines::SuperLine("super", *t));
        }
    });
    tile->SuperElementExplosion.Subscribe(this, [this, weak] {
        if (auto t = weak.lock(); t && t->SuperElement()) {
            Print(EventLines::SuperLine("fire", *t));
        }
    });
}

void EventLog::WatchObjectives() {
    const auto& targets = GameInfo::Targets;
    if (objectivesWatched || !targets || !targets->TargetModels) {
        return;
    }
    objectivesWatched = true;
    for (const auto& model : *targets->TargetModels) {
        ObjectiveModel* objective = model.get();
        objective->OnCurrentAmountChanged.Subscribe(this, [this, objective] {
            Print("objective " + std::to_string(objective->Id) + " " +
                  std::to_string(objective->RemainingAmount()));
        });
    }
}

void EventLog::OnMatches(const std::vector<MatchCore::Match>& matches) {
    if (!boardEvents) {
        return;
    }
    Print(EventLines::Matches(matches));
}

void EventLog::OnTileDataMatch(const MatchCore::TilePtr& tile) {
    if (!boardEvents) {
        return;
    }
    if (tile) {
        Print(EventLines::TileLine("remove", *tile));
    }
}

void EventLog::OnTilesPositionUpdate() {
    if (boardEvents) {
        Print("positions");
    }
}

void EventLog::OnTileSpawnAbove(const MatchCore::TilePtr& tile) {
    Print(EventLines::TileLine("spawn", *tile));
    WatchTile(tile);
}

void EventLog::OnMovesChanged(const int& moves) {
    // The referee sets the level's moves right after it built the objectives.
    WatchObjectives();
    Print("moves " + std::to_string(moves));
}

void EventLog::OnGameStateChanged(const GameStates& state) {
    Print(std::string("state ") + ToString(state));
}
