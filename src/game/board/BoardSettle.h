#pragma once

#include <vector>

#include "logic/board/Match.h"
#include "platform/services/Events.h"

// Tells when the board has come to rest: every batch of matches has had its position update, and the
// tiles have had time to reach their cells since the last one. Listens from Start() to Stop().
class BoardSettle {
public:
    // Seconds the tile views take to reach their cells after a position update (their fall).
    double settleSeconds = 1.0;

    // Starts listening to the hubs of the running game scene.
    void Start();
    void Stop();

    // True when no batch is waiting for its position update and the last one is settleSeconds old.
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
};
