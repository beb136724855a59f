/*
 * Makes a new logic state on each call and hands it over through a pointer to the base class, so
 * callers need no concrete state header.
 */
#include "logic/board/LogicStateFactory.h"

#include "logic/board/AftergameState.h"
#include "logic/board/GameState.h"
#include "logic/board/GameStateBlast.h"
#include "logic/board/PreparingState.h"

namespace MatchCore {

std::shared_ptr<BaseLogicState> CreateLogicState(LogicStateKind kind) {
    switch (kind) {
        case LogicStateKind::PreparingState:
            return std::make_shared<PreparingState>();
        case LogicStateKind::GameState:
            return std::make_shared<GameState>();
        case LogicStateKind::GameStateBlast:
            return std::make_shared<GameStateBlast>();
        case LogicStateKind::AftergameState:
            return std::make_shared<AftergameState>();
        // None leaves the switch and reaches the null return, so a caller must be ready for an
        // empty pointer.
        case LogicStateKind::None:
            break;
    }
    return nullptr;
}

}  // namespace MatchCore
