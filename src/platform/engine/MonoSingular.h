#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeName.h"
#include "platform/services/Log.h"

// How MonoSingular<T> finds its one instance. A class declares it as
//     static constexpr SingularBehaviour Singular{.SpawnIfMissing = true};
struct SingularBehaviour {
    // Create an object named after T with a new T when the active scene has none.
    bool SpawnIfMissing = false;
    // Mark the found or made instance's object to survive scene loads.
    bool DontDestroy = false;
    // Also find instances on inactive objects and disabled components.
    bool SearchInactive = false;
};

// Base of a component class T with one instance in the active scene, reached through s_Instance().
// The instance is looked up on the first access and again whenever the remembered one is gone.
template <typename T>
class MonoSingular : public Engine::Component {
public:
    // The one instance, or null when there is none and T does not spawn one.
    static T* s_Instance() {
        if (T* current = instance.Get()) {
            return current;
        }
        const SingularBehaviour behaviour = Behaviour();
        std::vector<T*> found;
        for (Engine::GameObject* root : Engine::SceneManager::ActiveScene().RootObjects()) {
            std::vector<T*> below = root->template GetComponentsInChildren<T>(behaviour.SearchInactive);
            found.insert(found.end(), below.begin(), below.end());
        }
        T* chosen = nullptr;
        if (found.size() == 1) {
            chosen = found.front();
        } else if (found.size() > 1) {
            Warn("More than one. Will try to not fail by using the first one");
            chosen = found.front();
        } else if (behaviour.SpawnIfMissing) {
            Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeNameOf<T>());
            chosen = object->AddComponent<T>();
        } else {
            Warn("No instances found, strategy is 'Don't spawn if missing'. Things will break");
        }
        if (chosen != nullptr && behaviour.DontDestroy) {
            Engine::DontDestroyOnLoad(&chosen->Owner());
        }
        instance = chosen;
        return chosen;
    }
    static T* Instance() { return s_Instance(); }

private:
    static SingularBehaviour Behaviour() {
        if constexpr (requires { T::Singular; }) {
            static_assert(std::is_convertible_v<decltype(T::Singular), SingularBehaviour>,
                          "T::Singular must be a SingularBehaviour");
            return T::Singular;
        } else {
            Warn(
                "Behaviour is not defined! Consider using [SingularBehaviour] attribute; using Default for "
                "now");
            return SingularBehaviour{};
        }
    }
    static void Warn(std::string_view text) {
        std::string line = "[";
        line += Engine::TypeNameOf<T>();
        line += "] ";
        line += text;
        Log::Warning(line);
    }

    static inline Engine::Ref<T> instance;
};
