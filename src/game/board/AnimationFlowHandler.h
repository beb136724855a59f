#pragma once

#include <deque>

#include "logic/tiles/Tile.h"
#include "logic/util/Timer.h"
#include "platform/engine/MonoSingular.h"

class RunContext;

// A paced removal queue: tiles handed to it are announced for removal one at a time, with a pause
// after each (longer after a tile with a super element).
class AnimationFlowHandler : public MonoSingular<AnimationFlowHandler> {
public:
    explicit AnimationFlowHandler(RunContext& run) : run(run) {}

    static constexpr SingularBehaviour Singular{false, false, false};

    float timeDelay = 0.1f;
    float superTimeDelay = 0.25f;

    void FireTile(MatchCore::TilePtr tile) { tilesToFire.push_back(std::move(tile)); }
    size_t Queued() const { return tilesToFire.size(); }

protected:
    void Update() override;

private:
    std::deque<MatchCore::TilePtr> tilesToFire;
    Timer delay = Timer::Off();

    RunContext& run;
};
