#pragma once

#include <memory>
#include <vector>

#include "logic/core/ObjectiveModel.h"

// The objectives of a level run, shared through its run's Info.Targets. Created empty (no list) when
// the run starts; the referee puts the list in.
class RefereeModel {
public:
    using ObjectiveList = std::vector<std::unique_ptr<ObjectiveModel>>;

    // The objectives in tile-id order; empty until the referee has built them.
    std::unique_ptr<ObjectiveList> TargetModels;
};
