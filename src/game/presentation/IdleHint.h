#pragma once

#include <vector>

#include "game/board/BoardSettle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/services/Events.h"

class BoardTileView;
class TileView;
class RunContext;

// When the player has not moved for a while on a board at rest, one legal move's tiles wiggle
// gently, and again every few seconds, until the next tap. The move is the board logic's own choice
// (the largest group under the blast rule, else the first legal move); nothing here draws random
// numbers.
class IdleHint : public Engine::Component {
public:
    explicit IdleHint(RunContext& run) : run(run), settle(run) {}

    bool blastRule = true;
    double idleSeconds = 5.0;    // at rest and untouched this long before the first wiggle
    double repeatSeconds = 3.0;  // from the start of one wiggle to the next
    double wiggleSeconds = 0.6;
    float wiggleDegrees = 8.0f;
    int wiggleCycles = 2;

    // The views wiggled by the last hint (empty when none is showing).
    std::vector<BoardTileView*> Wiggling() const;
    int WigglesPlayed() const { return wiggles; }

    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnTileSelected(TileView* const& view);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Wiggle();
    void Stop();
    // The tiles to wiggle now, as the board holds them (not kept).
    std::vector<MatchCore::Tile*> HintTiles() const;

    RunContext& run;
    BoardSettle settle;
    ScopedSubscription matchesSubscription;
    ScopedSubscription selectedSubscription;
    struct Wiggled {
        Engine::Ref<BoardTileView> view;
        float rotation = 0;
        Engine::Tween tween;
    };
    std::vector<Wiggled> wiggled;
    double quietSince = -1;  // when the board last came to rest untouched; below 0: not at rest
    double nextWiggle = 0;
    int wiggles = 0;
};
