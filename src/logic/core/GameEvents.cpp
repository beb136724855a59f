#include "logic/core/GameEvents.h"

#include "logic/board/Match.h"
#include "logic/board/Tile.h"

std::shared_ptr<SimpleEvent<TileView*>> GameEvents::TileSelected;
std::shared_ptr<SimpleEvent<TileView*>> GameEvents::TileDeselected;
std::shared_ptr<SimpleEvent<TileView*>> GameEvents::TileViewMatch;
std::shared_ptr<SimpleEvent<>> GameEvents::AfterMatch;
std::shared_ptr<SimpleEvent<>> GameEvents::ResetSelectedTiles;
std::shared_ptr<SimpleEvent<>> GameEvents::Check;
std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> GameEvents::TileDataMatch;
std::shared_ptr<SimpleEvent<>> GameEvents::TilesPositionUpdate;
std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> GameEvents::TileSpawnAbove;
std::shared_ptr<SimpleEvent<std::vector<MatchCore::Match>>> GameEvents::Matches;
std::shared_ptr<OnceEvent> GameEvents::Win;
std::shared_ptr<OnceEvent> GameEvents::Lose;

namespace {
// The hubs exist from the start of the process, so nothing ever meets an empty member.
const bool initialised = (GameEvents::Init(), true);
}  // namespace

void GameEvents::Init() {
    TileSelected = std::make_shared<SimpleEvent<TileView*>>();
    TileDeselected = std::make_shared<SimpleEvent<TileView*>>();
    TileViewMatch = std::make_shared<SimpleEvent<TileView*>>();
    AfterMatch = std::make_shared<SimpleEvent<>>();
    ResetSelectedTiles = std::make_shared<SimpleEvent<>>();
    Check = std::make_shared<SimpleEvent<>>();
    TileDataMatch = std::make_shared<SimpleEvent<std::shared_ptr<MatchCore::Tile>>>();
    TilesPositionUpdate = std::make_shared<SimpleEvent<>>();
    TileSpawnAbove = std::make_shared<SimpleEvent<std::shared_ptr<MatchCore::Tile>>>();
    Matches = std::make_shared<SimpleEvent<std::vector<MatchCore::Match>>>();
    Win = std::make_shared<OnceEvent>();
    Lose = std::make_shared<OnceEvent>();
}

GameEvents::Set GameEvents::Current() {
    return Set{TileSelected,       TileDeselected, TileViewMatch, AfterMatch,
               ResetSelectedTiles, Check,          TileDataMatch, TilesPositionUpdate,
               TileSpawnAbove,     Matches,        Win,           Lose};
}

void GameEvents::Use(const Set& set) {
    TileSelected = set.TileSelected;
    TileDeselected = set.TileDeselected;
    TileViewMatch = set.TileViewMatch;
    AfterMatch = set.AfterMatch;
    ResetSelectedTiles = set.ResetSelectedTiles;
    Check = set.Check;
    TileDataMatch = set.TileDataMatch;
    TilesPositionUpdate = set.TilesPositionUpdate;
    TileSpawnAbove = set.TileSpawnAbove;
    Matches = set.Matches;
    Win = set.Win;
    Lose = set.Lose;
}
