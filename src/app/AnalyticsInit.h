#pragma once

#include "platform/engine/Component.h"
#include "platform/services/Events.h"

// Starts the first analytics client on a long-lived object: its dependency check runs in the
// background and, when it passes, collection is switched on.
class AnalyticsInit : public Engine::Component {
public:
    bool Ready() const { return app; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeAnalytics();
    // The client's application object once it is ready.
    bool app = false;
    ScopedSubscription events;
};

// Starts the second analytics client.
class StatsServiceInit : public Engine::Component {
protected:
    void Start() override;
};
