#pragma once

#include "logic/board/super/SuperElement.h"

namespace SuperElements {

// The merge of two colour killers: clears every tile of the board. Reports itself as a colour
// killer, so it shows that icon and counts as one in combos.
class Annihilator : public SuperElement {
public:
    using SuperElement::SuperElement;
    SuperElementType Type() const override { return SuperElementType::ColorKiller; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override;
};

}  // namespace SuperElements
