#pragma once

#include <cstdint>

#include "platform/services/Events.h"

class ObjectiveDestination;

// One objective: collect TargetAmount tiles of the tile id Id.
class ObjectiveModel {
public:
    // The tile id to collect.
    std::int32_t Id = 0;
    // How many tiles of that id are needed; at least 1 for every objective the referee builds.
    std::int32_t TargetAmount = 0;
    // The objective's entry in the display, set by the display; not owned. Without one, collected
    // tiles crush in place.
    ObjectiveDestination* View = nullptr;
    // Raised after every write of the current amount, also of an equal value.
    SimpleEvent<> OnCurrentAmountChanged;

    // Tiles counted so far.
    std::int32_t CurrentAmount() const { return currentAmount; }
    // Stores the amount, then raises OnCurrentAmountChanged.
    void SetCurrentAmount(std::int32_t value);
    // TargetAmount - CurrentAmount.
    std::int32_t RemainingAmount() const { return TargetAmount - currentAmount; }

private:
    std::int32_t currentAmount = 0;
};
