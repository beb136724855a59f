/*
 * Writes a session's events as text lines through a print function. Follow hooks the session;
 * OnHubsCreated hooks the run's events and drops earlier hooks; OnBoardReady then turns on the
 * match, removal and position lines and watches the board's tiles for super elements. Spawned
 * tiles are watched as they appear. The shared alive flag tells old tile watches whether they may
 * still print.
 */
#include "logic/session/BoardEventLines.h"

#include <algorithm>

#include "logic/board/EventLines.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/TileView.h"
#include "logic/session/LevelSession.h"

BoardEventLines::BoardEventLines(Printer print) : print(std::move(print)) {}

// The tile handlers hold a bare this pointer and are not unsubscribed here; the flag stops them
// from using it.
BoardEventLines::~BoardEventLines() {
    *alive = false;
}

void BoardEventLines::Follow(LevelSession& followed) {
    sessionSubscriptions.Clear();
    hubSubscriptions.Clear();
    session = &followed;
    sessionSubscriptions.Add(followed.HubsCreated, this, &BoardEventLines::OnHubsCreated);
    sessionSubscriptions.Add(followed.BoardReady, this, &BoardEventLines::OnBoardReady);
    sessionSubscriptions.Add(followed.TileShaken, this, &BoardEventLines::OnTileShaken);
    sessionSubscriptions.Add(followed.FinaleRocketFired, this, &BoardEventLines::OnFinaleRocket);
    // A session that is already built is caught up with at once. The order matters, since
    // OnHubsCreated turns boardEvents off and OnBoardReady turns it on.
    if (followed.IsBuilt()) {
        OnHubsCreated();
        OnBoardReady();
    }
}

void BoardEventLines::OnHubsCreated() {
    hubSubscriptions.Clear();
    // Until the board is ready, matches, removals and position updates print nothing; spawns,
    // moves, resets and afterMatch do print.
    boardEvents = false;
    GameEvents& events = session->Context().Events;
    hubSubscriptions.Add(events.Matches, this, &BoardEventLines::OnMatches);
    hubSubscriptions.Add(events.TileRemoving, this, &BoardEventLines::OnTileRemoving);
    hubSubscriptions.Add(events.TileSpawnAbove, this, &BoardEventLines::OnTileSpawnAbove);
    hubSubscriptions.Add(events.AfterMatch, this, &BoardEventLines::OnAfterMatch);
    hubSubscriptions.Add(events.TilesPositionUpdate, this, &BoardEventLines::OnTilesPositionUpdate);
    hubSubscriptions.Add(events.ResetSelectedTiles, this, &BoardEventLines::OnResetSelectedTiles);
    hubSubscriptions.Add(ChangeEventOf(session->Context().Info.Moves), this,
                         &BoardEventLines::OnMovesChanged);
}

void BoardEventLines::OnBoardReady() {
    // From here on every tile of the board is watched for its super element. A restored run may
    // keep tiles watched before: the watches of earlier boards fall silent.
    boardEvents = true;
    *alive = false;
    // A new flag, not the old one set back to true, so watches of the earlier board stay silent.
    alive = std::make_shared<bool>(true);
    const MatchCore::GridModel& model = session->Model();
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (const auto& tile = model.Tiles(row, column)) {
                WatchTile(tile);
            }
        }
    }
    // After a restore: removed tiles still waiting for their views, each once.
    std::vector<const MatchCore::Tile*> watched;
    for (const auto& tile : session->Flow().Handler()->TilesToDisappear()) {
        // A tile may be listed more than once; a second watch would print its lines twice.
        if (std::find(watched.begin(), watched.end(), tile.get()) == watched.end()) {
            watched.push_back(tile.get());
            WatchTile(tile);
        }
    }
}

void BoardEventLines::WatchTile(const MatchCore::TilePtr& tile) {
    // Weak pointers, because the tile keeps these handlers: a shared pointer to the tile would
    // keep it alive through itself.
    std::weak_ptr<bool> live = alive;
    std::weak_ptr<MatchCore::Tile> watched = tile;
    auto line = [this, live, watched](const char* verb) {
        auto on = live.lock();
        auto shown = watched.lock();
        // Checked when the event comes, not when the watch is set, so a tile that gets its super
        // element later is still reported.
        if (on && *on && shown && shown->SuperElement()) {
            print(EventLines::SuperLine(verb, *shown));
        }
    };
    tile->SuperElementCreation.Subscribe(this, [line] { line("super"); });
    tile->SuperElementExplosion.Subscribe(this, [line] { line("fire"); });
}

void BoardEventLines::OnMatches(const std::vector<MatchCore::Match>& matches) {
    if (boardEvents) {
        print(EventLines::Matches(matches));
    }
}

void BoardEventLines::OnTileRemoving(const MatchCore::TilePtr& tile) {
    if (boardEvents && tile) {
        print(EventLines::TileLine("remove", *tile));
    }
}

void BoardEventLines::OnTileSpawnAbove(const MatchCore::TilePtr& tile) {
    print(EventLines::TileLine("spawn", *tile));
    // OnBoardReady goes over the board once, so tiles spawned later need their own watch.
    WatchTile(tile);
}

void BoardEventLines::OnAfterMatch() {
    print("afterMatch");
}

void BoardEventLines::OnTilesPositionUpdate() {
    if (boardEvents) {
        print("positions");
    }
}

void BoardEventLines::OnResetSelectedTiles() {
    print("reset");
}

void BoardEventLines::OnMovesChanged(const int& moves) {
    print("moves " + std::to_string(moves));
}

void BoardEventLines::OnTileShaken(TileView* const& view) {
    print("shake " + std::to_string(view->Row()) + " " + std::to_string(view->Column()));
}

void BoardEventLines::OnFinaleRocket(const int& index) {
    const FinaleResult* finale = session->Finale();
    if (!finale || index < 0 || static_cast<size_t>(index) >= finale->Rockets.size()) {
        return;
    }
    const FinaleRocket& rocket = finale->Rockets[static_cast<size_t>(index)];
    // A horizontal rocket at row 2, column 5 with 9 cells and score 120 gives: finale 2 5 row 9
    // score 120.
    print("finale " + std::to_string(rocket.Row) + " " + std::to_string(rocket.Column) +
          (rocket.Vertical ? " column " : " row ") + std::to_string(rocket.Cells.size()) + " score " +
          std::to_string(rocket.ScoreAfter));
}
