#pragma once

#include <cmath>
#include <cstdint>

#include "platform/services/Color.h"
#include "platform/services/Vector.h"

namespace Engine {

// The vector and colour types are the services' own, so the board logic and the engine share them.
using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;

// An axis-aligned rectangle: top-left corner and size (reference-canvas or screen pixels, y down).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(Rect a, Rect b) = default;
};

// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize a, PixelSize b) = default;
};

// How far in from each edge of the screen, in pixels, the parts hidden by a notch, rounded corners or
// a home bar reach: interface elements stay inside, backgrounds and faders still cover them.
struct ScreenInsets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
    friend bool operator==(ScreenInsets a, ScreenInsets b) = default;
};

// Object ids are unique for the life of the process; 0 means none.
using ObjectId = std::uint64_t;

}  // namespace Engine
