/*
 * Tests a rectangle attached to a game object against a circle, using the object's current world
 * transform. Each collider is in the shared registry from construction to destruction.
 */
#include "platform/engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ColliderRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

BoxCollider2D::BoxCollider2D() {
    Detail::ColliderRegistry::Get().Add(*this);
}

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), Size(other.Size), Offset(other.Offset) {
    // The copy is a separate collider and needs its own entry, since the destructor removes one
    // for it too.
    Detail::ColliderRegistry::Get().Add(*this);
}

BoxCollider2D::~BoxCollider2D() {
    Detail::ColliderRegistry::Get().Remove(*this);
}

Vec2 BoxCollider2D::WorldCenter() const {
    const Vec3 center = Owner().TransformPoint({Offset.x, Offset.y, 0});
    return {center.x, center.y};
}

Vec2 BoxCollider2D::WorldHalfExtents() const {
    const Vec3 scale = Owner().LossyScale();
    // The absolute value keeps extents positive under a mirroring scale: size 2 at scale -3 gives
    // 3.
    return {std::fabs(Size.x * scale.x) * 0.5f, std::fabs(Size.y * scale.y) * 0.5f};
}

bool BoxCollider2D::OverlapsCircle(Vec2 point, float radius) const {
    const GameObject::WorldTransform& world = Owner().World();
    const Vec2 center{world.position.x + world.a * Offset.x + world.b * Offset.y,
                      world.position.y + world.c * Offset.x + world.d * Offset.y};
    const float hx = std::fabs(Size.x * world.scale.x) * 0.5f;
    const float hy = std::fabs(Size.y * world.scale.y) * 0.5f;
    float dx = point.x - center.x;
    float dy = point.y - center.y;
    // Turns the offset from the centre back by the box's rotation, so the test below can treat the
    // box as unrotated. At 90 degrees, (0, 1) becomes (1, 0). Unrotated boxes skip the
    // trigonometry.
    if (world.rotation != 0) {
        // Into the box's own axes.
        const float radians = -world.rotation * 3.14159265358979f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float rx = c * dx - s * dy;
        const float ry = s * dx + c * dy;
        dx = rx;
        dy = ry;
    }
    // Distance beyond the box on each axis, 0 within it. Half extents of 1 and an offset of (4, 5)
    // leave 3 and 4, so a circle of radius 5 just touches.
    const float ox = std::max(std::fabs(dx) - hx, 0.0f);
    const float oy = std::max(std::fabs(dy) - hy, 0.0f);
    return ox * ox + oy * oy <= radius * radius;
}

}  // namespace Engine
