#include "logic/board/LogicStateFactory.h"

#include "logic/board/AftergameState.h"
#include "logic/board/GameState.h"
#include "logic/board/GameStateBlast.h"
#include "logic/board/PreparingState.h"

namespace MatchCore {

std::shared_ptr<BaseLogicState> CreateLogicState(std::string_view name) {
    if (name == "PreparingState") {
        return std::make_shared<PreparingState>();
    }
    if (name == "GameState") {
        return std::make_shared<GameState>();
    }
    if (name == "GameStateBlast") {
        return std::make_shared<GameStateBlast>();
    }
    if (name == "AftergameState") {
        return std::make_shared<AftergameState>();
    }
    return nullptr;
}

}  // namespace MatchCore
