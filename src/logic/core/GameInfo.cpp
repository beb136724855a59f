/*
 * Builds the run's observable state from its starting values; code holding an earlier object no
 * longer sees changes made through these members.
 */
#include "logic/core/GameInfo.h"

#include "logic/core/RefereeModel.h"

void GameInfo::Init() {
    GameState = std::make_shared<ObservableValue<GameStates>>(GameStates::Preparing);
    GridState = std::make_shared<ObservableValue<GridStates>>(GridStates::Preparing);
    Moves = std::make_shared<ObservableValue<int>>(StartMoves);
    Score = std::make_shared<ObservableValue<int>>(0);
    Targets = std::make_shared<RefereeModel>();
}
