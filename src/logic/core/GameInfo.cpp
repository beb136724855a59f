#include "logic/core/GameInfo.h"

#include "logic/rules/RefereeModel.h"

std::shared_ptr<ObservableValue<GameStates>> GameInfo::GameState =
    std::make_shared<ObservableValue<GameStates>>(GameStates::Preparing);
std::shared_ptr<ObservableValue<GridStates>> GameInfo::GridState =
    std::make_shared<ObservableValue<GridStates>>(GridStates::Preparing);
std::shared_ptr<ObservableValue<int>> GameInfo::Moves = std::make_shared<ObservableValue<int>>(50);
std::shared_ptr<ObservableValue<int>> GameInfo::Score = std::make_shared<ObservableValue<int>>(0);
std::shared_ptr<RefereeModel> GameInfo::Targets = std::make_shared<RefereeModel>();

void GameInfo::Init() {
    GameState = std::make_shared<ObservableValue<GameStates>>(GameStates::Preparing);
    GridState = std::make_shared<ObservableValue<GridStates>>(GridStates::Preparing);
    Moves = std::make_shared<ObservableValue<int>>(50);
    Score = std::make_shared<ObservableValue<int>>(0);
    Targets = std::make_shared<RefereeModel>();
}
