/*
 * Builds the notification objects of a run, which the constructor does at once so that subscribers
 * can attach straight away.
 */
#include "logic/core/GameEvents.h"

#include "logic/tiles/Match.h"
#include "logic/tiles/Tile.h"

// Each call replaces the objects themselves, so a subscriber that kept a pointer to an earlier
// event is no longer reached by what is raised through these members.
void GameEvents::Init() {
    TileSelected = std::make_shared<SimpleEvent<TileView*>>();
    TileDeselected = std::make_shared<SimpleEvent<TileView*>>();
    TileViewMatch = std::make_shared<SimpleEvent<TileView*>>();
    AfterMatch = std::make_shared<SimpleEvent<>>();
    ResetSelectedTiles = std::make_shared<SimpleEvent<>>();
    TileRemoving = std::make_shared<SimpleEvent<std::shared_ptr<MatchCore::Tile>>>();
    TileDataMatch = std::make_shared<SimpleEvent<std::shared_ptr<MatchCore::Tile>>>();
    TilesPositionUpdate = std::make_shared<SimpleEvent<>>();
    TileSpawnAbove = std::make_shared<SimpleEvent<std::shared_ptr<MatchCore::Tile>>>();
    Matches = std::make_shared<SimpleEvent<std::vector<MatchCore::Match>>>();
    Win = std::make_shared<OnceEvent>();
    Lose = std::make_shared<OnceEvent>();
}
