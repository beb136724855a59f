#pragma once

#include <memory>

#include "logic/core/GameStates.h"
#include "platform/services/Events.h"

class RefereeModel;

// Observable state of the running level; rebuilt at every start of the game scene.
class GameInfo {
public:
    static std::shared_ptr<ObservableValue<GameStates>> GameState;
    static std::shared_ptr<ObservableValue<GridStates>> GridState;
    static std::shared_ptr<ObservableValue<int>> Moves;
    static std::shared_ptr<ObservableValue<int>> Score;
    static std::shared_ptr<RefereeModel> Targets;

    // Creates the five members anew (Preparing, Preparing, 50, 0, an empty model); the previous
    // objects and their observers are dropped.
    static void Init();
};

// The change notification of an observable member, shareable for ScopedSubscription.
template <typename T>
std::shared_ptr<SimpleEvent<T>> ChangeEventOf(const std::shared_ptr<ObservableValue<T>>& value) {
    return std::shared_ptr<SimpleEvent<T>>(value, &value->OnChangedEvent);
}
