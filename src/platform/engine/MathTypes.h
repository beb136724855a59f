#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

// A 2D point or offset. World space: x right, y up. Screen space: pixels, origin top-left, y down.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// A 3D point, offset or scale in world space (x right, y up, z towards the viewer; the game is flat).
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    static Vec3 One() { return {1, 1, 1}; }
};

// Linear colour with alpha, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;
    static Color White() { return {1, 1, 1, 1}; }
};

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

// Object ids are unique for the life of the process; 0 means none.
using ObjectId = std::uint64_t;

}  // namespace Engine
