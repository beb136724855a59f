#pragma once

#include <cstdint>

#include "logic/levels/SelectionType.h"
#include "platform/services/Json.h"

// A logic state class, as the rules asset names it; the board makes the state of that class.
enum class LogicStateKind { None, PreparingState, GameState, GameStateBlast, AftergameState };

// The game-wide rules (asset "Entities/GameRules"): the selection rule and the three logic states.
struct GameRules {
    SelectionType Selection = SelectionType::TapOnTiles;
    // Carried by the asset; nothing reads them.
    std::int32_t AutoMatchMinAmount = 3;
    std::int32_t MatchMinAmount = 2;
    // None: the slot is empty.
    LogicStateKind PreparingState = LogicStateKind::None;
    LogicStateKind GameState = LogicStateKind::None;
    LogicStateKind AftergameState = LogicStateKind::None;

    // Reads the asset's object. The state slots name a logic state class ("PreparingState",
    // "GameState", "GameStateBlast", "AftergameState"); an unknown name leaves the slot empty with an
    // error line. Values of the wrong type keep the start values, with a warning.
    static GameRules FromJson(const Platform::Json::Value& json);
};
