#pragma once

#include "platform/engine/GameObject.h"

// Makes switched-off copies of a template object under a parent; T is the component kind the
// copies are used through.
template <typename T>
class PoolObjectSpawner {
public:
    PoolObjectSpawner() = default;
    // Switches the template itself off, so every copy starts switched off.
    PoolObjectSpawner(Engine::GameObject* templateObject, Engine::GameObject* parent)
        : templateObject(templateObject), parent(parent) {
        if (templateObject) {
            templateObject->SetActive(false);
        }
    }

    // A new copy at a world position and rotation, or null without a template.
    T* Spawn(Platform::Vec3 position, float rotation) const {
        if (!templateObject) {
            return nullptr;
        }
        Engine::GameObject* copy = Engine::Instantiate(*templateObject, position, rotation, parent);
        return copy->GetComponent<T>();
    }

private:
    Engine::GameObject* templateObject = nullptr;
    Engine::GameObject* parent = nullptr;
};
