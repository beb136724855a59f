#pragma once

#include <vector>

#include "game/presentation/PoolObjectSpawner.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Keeps switched-off copies of a template for re-use. An object is free exactly while it is switched
// off; its user returns it by switching it off, and the pool is not told. The pool only grows.
template <typename T>
class Pool : public Engine::Component {
public:
    Engine::GameObject* templateObject = nullptr;
    Engine::GameObject* parent = nullptr;
    int poolAmount = 10;
    bool initWhenAwake = true;

    void Init() {
        spawner = PoolObjectSpawner<T>(templateObject, parent);
        objectsList.clear();
        objectsList.reserve(static_cast<size_t>(poolAmount > 0 ? poolAmount : 0));
        const Platform::Vec3 position = parent ? parent->Position() : Platform::Vec3{};
        const float rotation = parent ? parent->Rotation() : 0.0f;
        for (int i = 0; i < poolAmount; ++i) {
            IncreasePool(position, rotation);
        }
        initialised = true;
    }

    void Init(Engine::GameObject* newTemplate, int amount) {
        templateObject = newTemplate;
        poolAmount = amount;
        Init();
    }

    // The first free object in creation order, placed there and still switched off; a new one when
    // none is free.
    T* Spawn(Platform::Vec3 position, float rotation) {
        if (!initialised) {
            Init();
        }
        for (const Engine::Ref<T>& entry : objectsList) {
            T* object = entry.Get();
            if (object && !object->Owner().ActiveInHierarchy()) {
                object->Owner().SetPosition(position);
                object->Owner().SetRotation(rotation);
                return object;
            }
        }
        return IncreasePool(position, rotation);
    }

    T* Spawn() {
        return Spawn(parent ? parent->Position() : Platform::Vec3{}, parent ? parent->Rotation() : 0.0f);
    }

    T* IncreasePool(Platform::Vec3 position, float rotation) {
        T* object = spawner.Spawn(position, rotation);
        if (object) {
            objectsList.emplace_back(object);
        }
        return object;
    }

    size_t Size() const { return objectsList.size(); }

protected:
    void Awake() override {
        if (initWhenAwake && !initialised) {
            Init();
        }
    }

private:
    PoolObjectSpawner<T> spawner;
    std::vector<Engine::Ref<T>> objectsList;
    bool initialised = false;
};
