#pragma once

#include <unordered_map>

#include "platform/engine/Object.h"

namespace Engine {

// Maps the objects and components of a copied template to their copies, so a copied component can
// point its references at the copy's own parts (a view's renderer child) instead of the template's.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies[original] = copy; }

    // The copy of `original` when it lies inside the copied template, else `original` itself.
    template <typename T>
    T* Remap(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        auto it = copies.find(static_cast<const Object*>(original));
        return it == copies.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> copies;
};

}  // namespace Engine
