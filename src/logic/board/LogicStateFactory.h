#pragma once

#include <memory>

#include "logic/board/BaseLogicState.h"
#include "logic/levels/GameRules.h"

namespace MatchCore {

// A state of the logic state class a rules slot names; nothing for an empty slot.
std::shared_ptr<BaseLogicState> CreateLogicState(LogicStateKind kind);

}  // namespace MatchCore
