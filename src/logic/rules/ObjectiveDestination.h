#pragma once

#include "platform/services/Vector.h"

// Where tiles collected for an objective fly to: the objective's entry in the in-game display.
class ObjectiveDestination {
public:
    virtual ~ObjectiveDestination() = default;
    // World position of the entry, read when a tile starts its flight.
    virtual Platform::Vec3 FlyDestination() const = 0;
};
