#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// A rectangular hit area on the world plane, centred on its object (plus Offset), scaled and rotated
// with it. Its layer is its object's layer.
class BoxCollider2D : public Component {
public:
    BoxCollider2D();
    BoxCollider2D(const BoxCollider2D& other);
    ~BoxCollider2D() override;

    Vec2 Size{1, 1};  // at scale 1, in world units
    Vec2 Offset;      // in the object's local space

    // True when the collider's area and the circle share at least one point (touching counts).
    bool OverlapsCircle(Vec2 center, float radius) const;
    // The world corners' centre, half extents (scaled) and rotation.
    Vec2 WorldCenter() const;
    Vec2 WorldHalfExtents() const;
};

}  // namespace Engine
