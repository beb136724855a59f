#pragma once

#include "logic/board/super/SuperElement.h"

namespace SuperElements {

// Acts on every tile of its carrier's id, walking the board row by row.
class ColorPerformer : public SuperElement {
public:
    using SuperElement::SuperElement;
    SuperElementType Type() const override { return SuperElementType::ColorPerformer; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override;

protected:
    // What happens to one tile of the colour.
    virtual void OnColorMatch(RunContext& run, int row, int column) = 0;
};

// Removes every tile of its id.
class ColorKiller : public ColorPerformer {
public:
    using ColorPerformer::ColorPerformer;
    SuperElementType Type() const override { return SuperElementType::ColorKiller; }

protected:
    void OnColorMatch(RunContext& run, int row, int column) override { FireCell(run, row, column); }
};

// Turns every tile of its id into a bomb and fires it.
class ColorBombs : public ColorPerformer {
public:
    using ColorPerformer::ColorPerformer;
    SuperElementType Type() const override { return SuperElementType::ColorBombs; }

protected:
    void OnColorMatch(RunContext& run, int row, int column) override;
};

// Turns every tile of its id into a rocket, horizontal or vertical at random, and fires it.
class ColorRockets : public ColorPerformer {
public:
    using ColorPerformer::ColorPerformer;
    SuperElementType Type() const override { return SuperElementType::ColorRockets; }

protected:
    void OnColorMatch(RunContext& run, int row, int column) override;
};

}  // namespace SuperElements
