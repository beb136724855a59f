#pragma once

// Internal: the colliders the hit tests look at. Game code uses Physics2D.

#include <vector>

namespace Engine {

class BoxCollider2D;

namespace Detail {

// Every collider that exists, in creation order (the order hit tests report them in). Colliders join
// when they are made and leave when they are deleted; the tests skip disabled and inactive ones.
class ColliderRegistry {
public:
    static ColliderRegistry& Get();

    void Add(BoxCollider2D& collider) { colliders.push_back(&collider); }
    void Remove(BoxCollider2D& collider);
    const std::vector<BoxCollider2D*>& All() const { return colliders; }

private:
    ColliderRegistry() = default;
    ~ColliderRegistry() = delete;

    std::vector<BoxCollider2D*> colliders;
};

}  // namespace Detail
}  // namespace Engine
