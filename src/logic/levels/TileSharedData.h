#pragma once

#include <cstdint>
#include <string>

#include "platform/services/Color.h"

// The art of one tile id in one pack: its sprite (an asset path; empty for none) and its colour.
struct TileSharedData {
    std::int32_t Id = 0;
    std::string Icon;
    Platform::Color Color = Platform::Color::White();

    // The text form is the decimal id.
    std::string ToString() const { return std::to_string(Id); }
};
