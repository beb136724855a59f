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

    // The twelve members as one value, so a level run can keep its own set and put it in place
    // while it runs (a look-ahead beside the game's own run).
    struct Set {
        std::shared_ptr<SimpleEvent<TileView*>> TileSelected;
        std::shared_ptr<SimpleEvent<TileView*>> TileDeselected;
        std::shared_ptr<SimpleEvent<TileView*>> TileViewMatch;
        std::shared_ptr<SimpleEvent<>> AfterMatch;
        std::shared_ptr<SimpleEvent<>> ResetSelectedTiles;
        std::shared_ptr<SimpleEvent<>> Check;
        std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileDataMatch;
        std::shared_ptr<SimpleEvent<>> TilesPositionUpdate;
        std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileSpawnAbove;
        std::shared_ptr<SimpleEvent<std::vector<MatchCore::Match>>> Matches;
        std::shared_ptr<OnceEvent> Win;
        std::shared_ptr<OnceEvent> Lose;
    };
    static Set Current();
    static void Use(const Set& set);
};
