/*
 * Answers circle and point queries by testing each registered collider in turn, so the cost grows
 * with the number of colliders and results follow the registry's order.
 */
#include "platform/engine/Physics2D.h"

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/ColliderRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

namespace {

bool Counts(const BoxCollider2D& collider, LayerMask layers) {
    // A layer outside 0 to 31 has no bit, so such a collider matches no mask, not even AllLayers.
    // Layer 3 gives bit 8.
    return collider.IsActiveAndEnabled() && (LayerBit(collider.Owner().Layer()) & layers) != 0;
}

}  // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask layers) {
    std::vector<BoxCollider2D*> out;
    OverlapCircleAll(center, radius, layers, out);
    return out;
}

void Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask layers,
                                 std::vector<BoxCollider2D*>& out) {
    out.clear();
    for (BoxCollider2D* collider : Detail::ColliderRegistry::Get().All()) {
        if (Counts(*collider, layers) && collider->OverlapsCircle(center, radius)) {
            out.push_back(collider);
        }
    }
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layers) {
    for (BoxCollider2D* collider : Detail::ColliderRegistry::Get().All()) {
        // A point is tested as a circle of radius 0, and the first match ends the search.
        if (Counts(*collider, layers) && collider->OverlapsCircle(point, 0)) {
            return collider;
        }
    }
    return nullptr;
}

}  // namespace Engine
