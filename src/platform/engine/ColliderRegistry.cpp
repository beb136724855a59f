#include "platform/engine/ColliderRegistry.h"

#include <algorithm>

namespace Engine::Detail {

ColliderRegistry& ColliderRegistry::Get() {
    // Never destroyed: colliders still leave it while the process exits.
    static ColliderRegistry* registry = new ColliderRegistry();
    return *registry;
}

void ColliderRegistry::Remove(BoxCollider2D& collider) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
}

}  // namespace Engine::Detail
