#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/services/Events.h"

// The score.
class ScoreView : public Engine::Component {
public:
    Engine::Label* scoreText = nullptr;

    void OnScoreChanged(const int& score);

protected:
    void Awake() override;
    void OnDestroy() override { subscription.Reset(); }

private:
    ScopedSubscription subscription;
};
