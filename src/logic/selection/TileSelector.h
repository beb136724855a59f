#pragma once

#include "logic/core/RunContext.h"
#include "platform/services/Events.h"

class TileView;

namespace MatchCore {

// The selection rule of a level: turns taps on tile views into matches and spends moves. Listens to
// its run's Events.TileSelected and TileDeselected for its whole life.
class TileSelector {
public:
    explicit TileSelector(RunContext& run);
    virtual ~TileSelector() = default;
    TileSelector(const TileSelector&) = delete;
    TileSelector& operator=(const TileSelector&) = delete;

    virtual void OnTileSelected(TileView* tile) = 0;
    virtual void OnTileDeselected(TileView* tile) = 0;

protected:
    // Whether the view's tile is still the one on the board at its cell. The views of removed tiles
    // stay tappable until they are told to disappear; their taps must neither fire nor cost a move.
    bool IsOnBoard(const TileView& view) const;

    // The run this selector selects for.
    RunContext& run;

private:
    ScopedSubscription selectedSubscription;
    ScopedSubscription deselectedSubscription;
};

}  // namespace MatchCore
