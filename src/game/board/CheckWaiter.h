#pragma once

#include "logic/core/RunContext.h"
#include "logic/util/Timer.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// Raises RunContext::Current().Events.Check once the tiles have had time to reach their cells after the last
// position update, while the game is Started.
class CheckWaiter : public Engine::Component {
public:
    float duration = 0.5f;

    void OnTilesPositionUpdate();

protected:
    void Awake() override;
    void OnDestroy() override { positionSubscription.Reset(); }
    void LateUpdate() override;

private:
    Timer animationTimer = Timer::Off();
    bool hasToCheck = true;
    ScopedSubscription positionSubscription;
};
