#pragma once

#include <memory>
#include <vector>
#include "logic/core/RunContext.h"

#include "logic/rules/ObjectiveModel.h"

// The objectives of the running level, shared through RunContext::Current().Info.Targets. Created empty (no
// list) at the start of the game scene; the referee puts the list in.
class RefereeModel {
public:
    using ObjectiveList = std::vector<std::unique_ptr<ObjectiveModel>>;

    // The objectives in tile-id order; empty until the referee has built them.
    std::unique_ptr<ObjectiveList> TargetModels;
};
