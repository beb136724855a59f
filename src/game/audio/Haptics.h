#pragma once

#include <cstdint>
#include <vector>

#include "logic/tiles/Match.h"
#include "logic/tiles/Tile.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/services/Events.h"

class RunContext;

// Short buzzes of the device in the game scene, when the player's Vibration switch is on: a brief one
// for a move that removes tiles, a longer one for a super element fired, the longest for a win. At most
// one request a frame, the longest asked for, so a chain of blasts buzzes once.
class Haptics : public Engine::Component {
public:
    explicit Haptics(RunContext& run) : run(run) {}

    static constexpr int MatchMilliseconds = 20;
    static constexpr int SuperMilliseconds = 45;
    static constexpr int WinMilliseconds = 150;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Ask(int milliseconds);
    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnWin();

    Engine::ListenerId superListener = 0;
    ScopedSubscription matchesSubscription;
    ScopedSubscription winSubscription;
    int pending = 0;

    RunContext& run;
};
