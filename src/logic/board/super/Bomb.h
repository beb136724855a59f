#pragma once

#include "logic/board/super/SuperElement.h"

namespace SuperElements {

// Clears the square of BlastRadius() around its carrier, top row first, cut at the edges.
class Bomb : public SuperElement {
public:
    using SuperElement::SuperElement;
    SuperElementType Type() const override { return SuperElementType::Bomb; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override;
    virtual int BlastRadius() const { return 1; }
};

// The merge of two bombs: a 7 x 7 square.
class SuperBomb : public Bomb {
public:
    using Bomb::Bomb;
    SuperElementType Type() const override { return SuperElementType::SuperBomb; }
    int BlastRadius() const override { return 3; }
};

}  // namespace SuperElements
