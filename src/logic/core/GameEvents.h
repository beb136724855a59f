#pragma once

#include <memory>
#include <vector>

#include "platform/services/Events.h"

class TileView;
namespace MatchCore {
class Tile;
class Match;
}  // namespace MatchCore

// The game-wide notifications of one run of the game scene.
class GameEvents {
public:
    static std::shared_ptr<SimpleEvent<TileView*>> TileSelected;
    static std::shared_ptr<SimpleEvent<TileView*>> TileDeselected;
    static std::shared_ptr<SimpleEvent<TileView*>> TileViewMatch;
    static std::shared_ptr<SimpleEvent<>> AfterMatch;
    static std::shared_ptr<SimpleEvent<>> ResetSelectedTiles;
    static std::shared_ptr<SimpleEvent<>> Check;
    // The payload may be empty: a blast announces empty cells too.
    static std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileDataMatch;
    static std::shared_ptr<SimpleEvent<>> TilesPositionUpdate;
    static std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileSpawnAbove;
    static std::shared_ptr<SimpleEvent<std::vector<MatchCore::Match>>> Matches;
    static std::shared_ptr<OnceEvent> Win;
    static std::shared_ptr<OnceEvent> Lose;

    // Creates the twelve members anew, in this order, with no subscribers.
    static void Init();
};
