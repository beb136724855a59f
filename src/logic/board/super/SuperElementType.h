#pragma once

#include <cstdint>

namespace SuperElements {

// The kinds of super element; no member has the value 0.
enum class SuperElementType : std::int32_t {
    RocketVertical = 1,
    RocketHorizontal = 2,
    Bomb = 3,
    ColorKiller = 4,
    CrossRocket = 5,
    SuperCrossRocket = 6,
    SuperBomb = 7,
    ColorRockets = 8,
    ColorBombs = 9,
    Annihilator = 10,
    Rocket = 101,
    ColorPerformer = 102,
};

const char* ToString(SuperElementType type);

}  // namespace SuperElements
