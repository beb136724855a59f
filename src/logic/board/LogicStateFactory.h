#pragma once

#include <memory>
#include <string_view>

#include "logic/board/BaseLogicState.h"

namespace MatchCore {

// The logic state class named in the rules asset: "PreparingState", "GameState", "GameStateBlast" or
// "AftergameState". Any other name gives nothing.
std::shared_ptr<BaseLogicState> CreateLogicState(std::string_view name);

}  // namespace MatchCore
