#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/tiles/Match.h"
#include "platform/services/Events.h"

class LevelSession;
class TileView;

// The board's event lines of a level run (docs/scenario-format.md), the one subscription set that
// the scenario runner and the launcher's event log share: matches, remove, spawn, super, fire,
// shake, afterMatch, positions, reset and moves. The first board is made silently.
class BoardEventLines {
public:
    using Printer = std::function<void(const std::string&)>;

    explicit BoardEventLines(Printer print);
    ~BoardEventLines();
    BoardEventLines(const BoardEventLines&) = delete;
    BoardEventLines& operator=(const BoardEventLines&) = delete;

    // Prints the lines of this run from now on and leaves the run followed before. Called before the
    // run is built, it joins the fresh hubs when they are made, ahead of the board logic, so every
    // line comes as its event is raised; called later, it joins at once.
    void Follow(LevelSession& session);

private:
    void OnHubsCreated();
    void OnBoardReady();
    void WatchTile(const MatchCore::TilePtr& tile);

    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnTileRemoving(const MatchCore::TilePtr& tile);
    void OnTileSpawnAbove(const MatchCore::TilePtr& tile);
    void OnAfterMatch();
    void OnTilesPositionUpdate();
    void OnResetSelectedTiles();
    void OnMovesChanged(const int& moves);
    void OnTileShaken(TileView* const& view);
    void OnFinaleRocket(const int& index);

    Printer print;
    LevelSession* session = nullptr;
    SubscriptionSet sessionSubscriptions;
    SubscriptionSet hubSubscriptions;
    // Off while the first board is made.
    bool boardEvents = true;
    // The tiles' own notices are watched without a subscription object per tile; their handlers
    // check this flag, which is renewed with every board and cleared with the set, so a tile that
    // outlives its board or the set calls nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
