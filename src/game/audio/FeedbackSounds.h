#pragma once

#include <cstdint>

#include "logic/tiles/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class RunContext;

// The sounds of super elements firing in the game scene: one request per frame, so a chain that sets
// off a dozen blasts in one call sounds once; a combo has its own, bigger sound.
class FeedbackSounds : public Engine::Component {
public:
    explicit FeedbackSounds(RunContext& run) : run(run) {}

    void OnSuperFired(const MatchCore::TilePtr& tile);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ListenerId listener = 0;
    std::uint64_t lastFireFrame = 0;
    bool firedThisFrame = false;
    bool comboThisFrame = false;

    RunContext& run;
};
