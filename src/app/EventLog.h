#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "logic/board/Match.h"
#include "logic/core/GameStates.h"
#include "platform/services/Events.h"

namespace MatchCore {
class FlowHolder;
}

// The launcher's event log in headless runs: the scenario runner's event lines for the real game,
// plus the game's own (state, popup, objective, crush, fly, win, lose, saved). It hooks into every
// run of the game scene as it starts and lives for the whole process.
class EventLog {
public:
    explicit EventLog(std::ostream& out);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Print(const std::string& line);

private:
    void OnHubsCreated();
    void OnBoardReady(MatchCore::FlowHolder& flow);
    void WatchTile(const MatchCore::TilePtr& tile);
    void WatchObjectives();

    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnTileDataMatch(const MatchCore::TilePtr& tile);
    void OnTileSpawnAbove(const MatchCore::TilePtr& tile);
    void OnAfterMatch() { Print("afterMatch"); }
    void OnTilesPositionUpdate();
    void OnResetSelectedTiles() { Print("reset"); }
    void OnMovesChanged(const int& moves);
    void OnGameStateChanged(const GameStates& state);
    void OnWin() { Print("win"); }
    void OnLose() { Print("lose"); }

    std::ostream& out;
    std::vector<ScopedSubscription> subscriptions;
    // Saves, popups, the download and analytics: process-wide, for the whole life of the log.
    SubscriptionSet processSubscriptions;
    bool objectivesWatched = false;
    // Off while the first board is generated: that is silent.
    bool boardEvents = true;
    std::vector<unsigned long long> engineListeners;
};
