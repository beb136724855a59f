/*
 * Gives each object an id from a growing counter and maps that id to its address for as long as
 * the object lives. Construction adds the entry, destruction removes it, and the two lookups only
 * read the map.
 */
#include "platform/engine/Object.h"

#include <unordered_map>

namespace Engine {

namespace {

struct Registry {
    std::unordered_map<ObjectId, Object*> living;
    ObjectId next = 1;
};

Registry& TheRegistry() {
    // Never destroyed: objects may still unregister while the process exits.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Object::Object() : id(TheRegistry().next++) {
    TheRegistry().living.emplace(id, this);
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    // Derived destructors have run by now, so the id still counts as alive while they do.
    TheRegistry().living.erase(id);
}

bool IsAlive(ObjectId id) {
    return id != 0 && TheRegistry().living.count(id) != 0;
}

Object* FindObjectById(ObjectId id) {
    auto& living = TheRegistry().living;
    auto it = living.find(id);
    return it == living.end() ? nullptr : it->second;
}

}  // namespace Engine
