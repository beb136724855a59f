#pragma once

#include <memory>
#include <vector>

#include "platform/services/Events.h"

class TileView;
namespace MatchCore {
class Tile;
class Match;
}  // namespace MatchCore

// The notifications of one level run; a member of the run's context (RunContext::Events).
class GameEvents {
public:
    // The members exist from the start, so nothing ever meets an empty one.
    GameEvents() { Init(); }

    std::shared_ptr<SimpleEvent<TileView*>> TileSelected;
    std::shared_ptr<SimpleEvent<TileView*>> TileDeselected;
    std::shared_ptr<SimpleEvent<TileView*>> TileViewMatch;
    std::shared_ptr<SimpleEvent<>> AfterMatch;
    std::shared_ptr<SimpleEvent<>> ResetSelectedTiles;
    // A tile a batch or a blast takes, before the board carries its removal out (the event lines);
    // TileDataMatch follows once the removal is carried out (the board's own chain reactions
    // included). The payload of both may be empty: a blast announces empty cells too.
    std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileRemoving;
    std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileDataMatch;
    std::shared_ptr<SimpleEvent<>> TilesPositionUpdate;
    std::shared_ptr<SimpleEvent<std::shared_ptr<MatchCore::Tile>>> TileSpawnAbove;
    std::shared_ptr<SimpleEvent<std::vector<MatchCore::Match>>> Matches;
    std::shared_ptr<OnceEvent> Win;
    std::shared_ptr<OnceEvent> Lose;

    // Creates the twelve members anew, in this order, with no subscribers.
    void Init();
};
