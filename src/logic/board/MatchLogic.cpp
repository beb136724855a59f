/*
 * Routes a batch of matches to one of three logic states built in advance from the run's rules.
 * The constructor makes the states once; each DoLogic call reads the grid state and forwards the
 * batch with the run and both super element helpers. The helpers are raw pointers that are not
 * freed here, so they must outlive this object's use.
 */
#include "logic/board/MatchLogic.h"

#include "logic/board/LogicStateFactory.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/util/ArgumentNullError.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace MatchCore {

MatchLogic::MatchLogic(RunContext& run, SuperElements::SuperElementsHandler* superElementsHandler,
                       SuperElements::SuperElementsCreator* superElementsCreator)
    : run(run), superElementsHandler(superElementsHandler), superElementsCreator(superElementsCreator) {
    ArgumentNullError::ThrowIfNull(superElementsHandler, "superElementsHandler");
    ArgumentNullError::ThrowIfNull(superElementsCreator, "superElementsCreator");
    // Reached only with both helpers present, so a null one throws before any state is made.
    const ::GameRules& rules = run.PlayedRules();
    preparingState = CreateLogicState(rules.PreparingState);
    gameState = CreateLogicState(rules.GameState);
    aftergameState = CreateLogicState(rules.AftergameState);
}

void MatchLogic::DoLogic(const std::vector<Match>& matches) {
    const GridStates gridState = run.Info.GridState->Value();
    BaseLogicState* state = nullptr;
    switch (gridState) {
        case GridStates::Aftergame:
            state = aftergameState.get();
            break;
        case GridStates::Game:
            state = gameState.get();
            break;
        case GridStates::Preparing:
            state = preparingState.get();
            break;
        // Any other grid state drops the batch without a log line, unlike the empty slot below.
        default:
            return;
    }
    if (!state) {
        // A rules asset with an empty slot: ignore the batch instead of failing.
        Log::Error(Platform::Format("No logic state is set for the grid state {0}; the batch is ignored",
                                    std::string(ToString(gridState))));
        return;
    }
    state->DoLogic(run, matches, superElementsHandler, superElementsCreator);
}

}  // namespace MatchCore
