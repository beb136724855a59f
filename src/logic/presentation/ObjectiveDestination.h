#pragma once

#include "platform/services/Vector.h"

// Where tiles collected for an objective fly to: the objective's entry in the in-game display.
class ObjectiveDestination {
public:
    virtual ~ObjectiveDestination() = default;
    // World position of the entry, read when a tile starts its flight.
    virtual Platform::Vec3 FlyDestination() const = 0;
    // A tile has set off for the entry, and later arrived there: the entry counts a collected tile
    // down when it lands, not when it was matched.
    virtual void OnFlyStarted() {}
    virtual void OnFlyLanded() {}
};
