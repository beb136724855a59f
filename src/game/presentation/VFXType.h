/*
 * Names the kinds of visual effect and gives each a text form for log messages.
 */
#pragma once

#include <cstdint>

// Kinds of short visual effects played at board positions.
enum class VFXType : std::int32_t { Crush = 0, Bomb = 1, RocketHorizontal = 2, RocketVertical = 3 };

inline const char* ToString(VFXType type) {
    switch (type) {
        case VFXType::Crush:
            return "Crush";
        case VFXType::Bomb:
            return "Bomb";
        case VFXType::RocketHorizontal:
            return "RocketHorizontal";
        case VFXType::RocketVertical:
            return "RocketVertical";
    }
    // Reached only by a number cast to the type that matches none of the names.
    return "Unknown";
}
