#pragma once

#include <vector>

#include "logic/selection/TileSelector.h"
#include "logic/tiles/Match.h"

namespace MatchCore {

class MatchFinder;

// The blast rule: a tap fires the group around the tapped tile (two or more plain tiles of its id,
// or every connected super element); a lone plain tile shakes.
class TapBlastSelector : public TileSelector {
public:
    // Throws ArgumentNullError("matchFinder").
    TapBlastSelector(RunContext& run, MatchFinder* matchFinder);

    void OnTileSelected(TileView* tile) override;
    void OnTileDeselected(TileView*) override {}

private:
    void SelectInto(TileView& view, std::vector<Match>& matches);
    void SelectInto(TileView& view, std::vector<Match>&& matches);

    MatchFinder* matchFinder;
    std::vector<Match> batch;
    bool firing = false;
};

}  // namespace MatchCore
