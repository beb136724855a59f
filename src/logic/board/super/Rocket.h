#pragma once

#include "logic/board/super/SuperElement.h"

namespace SuperElements {

// Clears its row and then its column. Nothing creates a plain Rocket; it is the family's base.
class Rocket : public SuperElement {
public:
    using SuperElement::SuperElement;
    SuperElementType Type() const override { return SuperElementType::Rocket; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override;

    // The carrier's row, column 0 first.
    virtual void HorizontalBlast(RunContext& run, const MatchCore::TilePtr& tileData);
    // The carrier's column, row 0 first.
    virtual void VerticalBlast(RunContext& run, const MatchCore::TilePtr& tileData);
};

class HorizontalRocket : public Rocket {
public:
    using Rocket::Rocket;
    SuperElementType Type() const override { return SuperElementType::RocketHorizontal; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override {
        HorizontalBlast(run, tileData);
    }
};

class VerticalRocket : public Rocket {
public:
    using Rocket::Rocket;
    SuperElementType Type() const override { return SuperElementType::RocketVertical; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override {
        VerticalBlast(run, tileData);
    }
};

// The merge of two rockets: the whole row, then the whole column.
class CrossRocket : public Rocket {
public:
    using Rocket::Rocket;
    SuperElementType Type() const override { return SuperElementType::CrossRocket; }
    void Action(RunContext& run, const MatchCore::TilePtr& tileData) override {
        HorizontalBlast(run, tileData);
        VerticalBlast(run, tileData);
    }
};

// Three rows, then three columns, centred on the carrier and cut at the edges.
class SuperCrossRocket : public CrossRocket {
public:
    using CrossRocket::CrossRocket;
    SuperElementType Type() const override { return SuperElementType::SuperCrossRocket; }
    void HorizontalBlast(RunContext& run, const MatchCore::TilePtr& tileData) override;
    void VerticalBlast(RunContext& run, const MatchCore::TilePtr& tileData) override;
};

}  // namespace SuperElements
