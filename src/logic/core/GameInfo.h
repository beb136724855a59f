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

    // The five members as one value (see GameEvents::Set).
    struct Set {
        std::shared_ptr<ObservableValue<GameStates>> GameState;
        std::shared_ptr<ObservableValue<GridStates>> GridState;
        std::shared_ptr<ObservableValue<int>> Moves;
        std::shared_ptr<ObservableValue<int>> Score;
        std::shared_ptr<RefereeModel> Targets;
    };
    static Set Current() { return Set{GameState, GridState, Moves, Score, Targets}; }
    static void Use(const Set& set) {
        GameState = set.GameState;
        GridState = set.GridState;
        Moves = set.Moves;
        Score = set.Score;
        Targets = set.Targets;
    }
};

// The change notification of an observable member, shareable for ScopedSubscription.
template <typename T>
std::shared_ptr<SimpleEvent<T>> ChangeEventOf(const std::shared_ptr<ObservableValue<T>>& value) {
    return std::shared_ptr<SimpleEvent<T>>(value, &value->OnChangedEvent);
}
