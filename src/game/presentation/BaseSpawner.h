/*
 * Spawn copies the template while it is switched off, so the copy comes out off too and the caller
 * can set it up before switching it on.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Makes a fresh switched-off copy of a template per request, with no re-use.
template <typename T>
class BaseSpawner : public Engine::Component {
public:
    Engine::GameObject* templateObject = nullptr;
    Engine::GameObject* parent = nullptr;

    // Without a template the result is null, so callers must check it before use.
    T* Spawn(Platform::Vec3 position, float rotation) {
        if (!templateObject) {
            return nullptr;
        }
        templateObject->SetActive(false);
        Engine::GameObject* copy = Engine::Instantiate(*templateObject, position, rotation, parent);
        return copy->GetComponent<T>();
    }

    T* Spawn() {
        return Spawn(parent ? parent->Position() : Platform::Vec3{}, parent ? parent->Rotation() : 0.0f);
    }

protected:
    void Awake() override {
        if (templateObject) {
            templateObject->SetActive(false);
        }
    }
};
