/*
 * Keeps the count of collected tiles per objective in the run's shared model. The constructor
 * fills the model's list; then SendOff picks how a removed tile's view leaves, Collect raises the
 * count, and WinCondition sums what remains. SendOff reads the count without changing it, so the
 * last tile an objective needs still flies, provided Collect is called after it.
 */
#include "logic/rules/UniqueReferee.h"

#include <algorithm>

#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/ObjectiveDestination.h"
#include "logic/presentation/TileView.h"
#include "platform/services/Log.h"

namespace {

constexpr size_t ObjectiveCapacity = 10;

}  // namespace

UniqueReferee::UniqueReferee(RunContext& run, const std::vector<std::int32_t>& targets)
    : model(run.Info.Targets) {
    if (!model) {
        // The hub always holds a model; keep the referee usable even if it was cleared.
        Log::Error("UniqueReferee: GameInfo::Targets is empty; a new model is used");
        model = std::make_shared<RefereeModel>();
        run.Info.Targets = model;
    }
    // Replaces any earlier list, so pointers to the objectives of the old one end here.
    model->TargetModels = std::make_unique<RefereeModel::ObjectiveList>();
    model->TargetModels->reserve(ObjectiveCapacity);
    for (size_t i = 0; i < targets.size(); ++i) {
        // The list has gaps: amounts {0, 5, 3} give objectives for ids 1 and 2 only, so
        // ObjectiveOf must search by Id, not by position.
        if (targets[i] <= 0) {
            continue;
        }
        auto objective = std::make_unique<ObjectiveModel>();
        objective->Id = static_cast<std::int32_t>(i);
        objective->SetCurrentAmount(0);
        objective->TargetAmount = targets[i];
        model->TargetModels->push_back(std::move(objective));
    }
}

ObjectiveModel* UniqueReferee::ObjectiveOf(std::int32_t id) const {
    if (model->TargetModels) {
        for (const auto& candidate : *model->TargetModels) {
            if (candidate->Id == id) {
                return candidate.get();
            }
        }
    }
    return nullptr;
}

void UniqueReferee::SendOff(TileView* tile) {
    if (!tile) {
        Log::Error("UniqueReferee: a matched tile without a view was ignored");
        return;
    }
    std::int32_t id = 0;
    if (const TileSharedData* shared = tile->SharedData()) {
        id = shared->Id;
    } else if (tile->TileData()) {
        // Views without art (headless runs) still know their model tile.
        id = tile->TileData()->Id();
    } else {
        Log::Error("UniqueReferee: a matched view without tile data crushes in place");
        tile->Disappear();
        return;
    }
    ObjectiveModel* objective = ObjectiveOf(id);
    if (!objective || objective->RemainingAmount() <= 0 || !objective->View) {
        // Other ids, met objectives and objectives with no entry to fly to crush in place.
        tile->Disappear();
    } else {
        tile->DisappearWithFly(*objective->View);
    }
}

void UniqueReferee::Collect(std::int32_t id) {
    ObjectiveModel* objective = ObjectiveOf(id);
    if (!objective) {
        return;
    }
    // Counted in 64 bits so a target of the largest int32 cannot overflow.
    const std::int64_t next = std::int64_t{objective->CurrentAmount()} + 1;
    // Stops at the target: with 5 of 5 collected, next is 6 and 5 is stored, so surplus tiles
    // change nothing.
    objective->SetCurrentAmount(
        static_cast<std::int32_t>(std::min<std::int64_t>(next, objective->TargetAmount)));
}

bool UniqueReferee::WinCondition() {
    // Summed in 64 bits, since several int32 amounts together may not fit in 32. With no
    // objectives the sum is 0 and the result is true.
    std::int64_t remaining = 0;
    if (model->TargetModels) {
        for (const auto& objective : *model->TargetModels) {
            remaining += objective->RemainingAmount();
        }
    }
    return remaining <= 0;
}
