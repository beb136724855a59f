/*
 * Holds two labels fed from the run, either of which may be null.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/services/Events.h"

class RunContext;

// The level number ("LV n") and the moves left.
class InfoView : public Engine::Component {
public:
    explicit InfoView(RunContext& run) : run(run) {}

    Engine::Label* levelText = nullptr;
    Engine::Label* movesAmountText = nullptr;

    void OnMovesChanged(const int& moves);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { subscription.Reset(); }

private:
    // Made in Awake and dropped in OnDestroy, so the moves event does not call a view that is
    // gone.
    ScopedSubscription subscription;

    RunContext& run;
};
