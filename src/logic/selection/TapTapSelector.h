#pragma once

#include <vector>

#include "logic/selection/TileSelector.h"

namespace MatchCore {

// The tap rule: three taps on tiles of one id, anywhere on the board, fire three one-tile matches.
class TapTapSelector : public TileSelector {
public:
    explicit TapTapSelector(RunContext& run);

    void OnTileSelected(TileView* tile) override;
    void OnTileDeselected(TileView* tile) override;

    int SelectedId() const { return selectedId; }
    const std::vector<TileView*>& SelectedTiles() const { return selectedTiles; }
    // Puts a saved selection back (a saved level run): the views are listed as given, nothing is
    // raised and no highlight changes.
    void RestoreSelection(int id, const std::vector<TileView*>& views);

    // Nothing is selected; tile ids are never negative.
    static constexpr int NoSelection = -10;

protected:
    virtual void ResetSelected();
    void ResetSelectedTiles();
    void Fire();
    // The tap step of the rule (shared with the variant).
    void AddById(TileView* view);

    int selectedId = NoSelection;
    std::vector<TileView*> selectedTiles;
};

}  // namespace MatchCore
