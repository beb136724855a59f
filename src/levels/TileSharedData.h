#pragma once

#include <cstdint>
#include <string>

// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static Color White() { return {1, 1, 1, 1}; }
    bool operator==(const Color&) const = default;
};

// The art of one tile id in one pack: its sprite (an asset path; empty for none) and its colour.
struct TileSharedData {
    std::int32_t Id = 0;
    std::string Icon;
    ::Color Color = ::Color::White();

    // The text form is the decimal id.
    std::string ToString() const { return std::to_string(Id); }
};
