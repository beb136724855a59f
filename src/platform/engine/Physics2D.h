#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

class BoxCollider2D;

// A set of layers 0..31 as bits.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// 2D hit tests against the enabled colliders of active objects in the loaded scenes.
class Physics2D {
public:
    // Every collider of the given layers overlapping the circle, in creation order (stable).
    static std::vector<BoxCollider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                        LayerMask layers = AllLayers);
    // The same into `out` (cleared first), without allocating when it has room.
    static void OverlapCircleAll(Vec2 center, float radius, LayerMask layers,
                                 std::vector<BoxCollider2D*>& out);
    // The first collider of the given layers containing the point, or null.
    static BoxCollider2D* OverlapPoint(Vec2 point, LayerMask layers = AllLayers);
};

}  // namespace Engine
