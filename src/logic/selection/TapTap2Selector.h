#pragma once

#include "logic/selection/TapTapSelector.h"

namespace MatchCore {

// A variant of the tap rule that no configuration selects: it also keeps a super flag that nothing
// sets. Kept for rule experiments.
class TapTap2Selector : public TapTapSelector {
public:
    explicit TapTap2Selector(RunContext& run) : TapTapSelector(run) {}

    void OnTileSelected(TileView* tile) override { AddById(tile); }
    bool IsSuper() const { return isSuper; }

protected:
    void ResetSelected() override {
        TapTapSelector::ResetSelected();
        isSuper = false;
    }
    // Has no behaviour: nothing calls it.
    void AddBySuper(TileView*) {}

private:
    bool isSuper = false;
};

}  // namespace MatchCore
