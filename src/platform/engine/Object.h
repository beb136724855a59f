#pragma once

#include "platform/engine/MathTypes.h"

namespace Engine {

// Base of scene objects and components: a process-unique id and a registry of the living ones, so a
// weak reference (Ref<T>) can tell whether what it points at still exists.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    ObjectId Id() const { return id; }

protected:
    Object();
    // A copy is a new object with a new id.
    Object(const Object&);

private:
    ObjectId id;
};

// True while the object with this id exists (destruction requested but not yet carried out counts
// as existing).
bool IsAlive(ObjectId id);
// The living object with this id, or null.
Object* FindObjectById(ObjectId id);

// A weak reference to an engine object: Get() yields null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : id(object ? object->Id() : 0), pointer(object) {}  // NOLINT: implicit on purpose

    // The object, or null when it was never set or is gone.
    T* Get() const { return id != 0 && IsAlive(id) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() {
        id = 0;
        pointer = nullptr;
    }

private:
    ObjectId id = 0;
    T* pointer = nullptr;
};

}  // namespace Engine
