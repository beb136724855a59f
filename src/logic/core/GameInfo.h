#pragma once

#include <memory>

#include "logic/core/GameStates.h"
#include "platform/services/Events.h"

class RefereeModel;

// Observable state of one level run; a member of the run's context (RunContext::Info).
class GameInfo {
public:
    GameInfo() { Init(); }

    // The moves a new run holds until its rules set the level's.
    static constexpr int StartMoves = 50;

    std::shared_ptr<ObservableValue<GameStates>> GameState;
    std::shared_ptr<ObservableValue<GridStates>> GridState;
    std::shared_ptr<ObservableValue<int>> Moves;
    std::shared_ptr<ObservableValue<int>> Score;
    std::shared_ptr<RefereeModel> Targets;

    // Creates the five members anew (Preparing, Preparing, 50, 0, an empty model); the previous
    // objects and their observers are dropped.
    void Init();
};

// The change notification of an observable member, shareable for ScopedSubscription.
template <typename T>
std::shared_ptr<SimpleEvent<T>> ChangeEventOf(const std::shared_ptr<ObservableValue<T>>& value) {
    return std::shared_ptr<SimpleEvent<T>>(value, &value->OnChangedEvent);
}
