#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include "logic/core/RunContext.h"

#include "logic/rules/IReferee.h"

class ObjectiveModel;
class RefereeModel;

// The referee of a level with one objective per tile id that has a positive target amount. Its
// objectives live in its run's Info.Targets, so the display reads the same ones.
class UniqueReferee : public IReferee {
public:
    // Builds the objectives from the target amounts per tile id (index = tile id); ids with an
    // amount of 0 or less get none.
    UniqueReferee(RunContext& run, const std::vector<std::int32_t>& targets);

    void Collect(std::int32_t id) override;
    void SendOff(TileView* tile) override;
    bool WinCondition() override;

    const std::shared_ptr<RefereeModel>& Model() const { return model; }

private:
    ObjectiveModel* ObjectiveOf(std::int32_t id) const;

    std::shared_ptr<RefereeModel> model;
};
