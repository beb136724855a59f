#pragma once

#include <vector>

#include "logic/tiles/Match.h"
#include "platform/services/Events.h"

class RunContext;

// Tells when the board has come to rest: every batch of matches has had its position update, and
// every tile view that stays on the board stands on its tile's cell (or, should a view never get
// there, longestSettle seconds have passed since the last update). Listens from Start() to Stop().
class BoardSettle {
public:
    explicit BoardSettle(RunContext& run) : run(run) {}

    double longestSettle = 2.0;

    // Starts listening to the hubs of its run.
    void Start();
    void Stop();

    bool IsSettled(double now) const;
    // Batches matched whose position update has not come yet.
    int Pending() const { return pending; }

    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnTilesPositionUpdate();

private:
    int pending = 0;
    double lastUpdate = -1e9;
    ScopedSubscription matchesSubscription;
    ScopedSubscription positionSubscription;

    RunContext& run;
};
