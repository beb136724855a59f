/*
 * Stores the amount before notifying, so subscribers read the new value.
 */
#include "logic/core/ObjectiveModel.h"

void ObjectiveModel::SetCurrentAmount(std::int32_t value) {
    currentAmount = value;
    OnCurrentAmountChanged.Invoke();
}
