#pragma once

namespace Platform {

// An RGBA colour with components from 0 to 1: the tile art's colours and the engine's tints alike.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;
    static Color White() { return {1, 1, 1, 1}; }
};

}  // namespace Platform
