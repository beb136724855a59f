#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace Engine {

class Scene;

// A scene object: a name, an on/off switch, a transform (local position, rotation about the axis
// perpendicular to the screen, scale; a parent) and the components attached to it. A scene owns its
// root objects; an object owns its children and its components.
class GameObject final : public Object {
public:
    // Creates an object, switched on, under `parent` or as a root of the scene being built (else the
    // active scene). Components added while a scene is built wake up after its builder returns.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // [SECTION] switching on and off
    bool ActiveSelf() const { return activeSelf; }
    // On itself and every parent up to the root.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Runs OnEnable/OnDisable (and a first Awake) of every component whose state changes.
    void SetActive(bool value);

    // Layer 0..31 for collider queries.
    int Layer() const { return layer; }
    void SetLayer(int value);

    // [SECTION] transform
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value);
    // Degrees counter-clockwise about the axis perpendicular to the screen.
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value);
    // World position (parents applied); setting it moves the object, whatever its parents.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up to the root (ignores the skew of rotated, unevenly scaled parents).
    Vec3 LossyScale() const;
    // A point in this object's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // [SECTION] hierarchy
    GameObject* Parent() const { return parent; }
    // Moves the object under `newParent` (null: a root of the parent's scene). With
    // `worldPositionStays` it keeps its world placement, else its local values.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    // A direct child by name, or a path of names separated by '/'; null when missing.
    GameObject* Find(std::string_view path) const;
    GameObject* Root();
    // True when `other` is this object or one of its ancestors.
    bool IsChildOf(const GameObject& other) const;
    Scene* OwnerScene() const { return scene; }

    // [SECTION] components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    // The first component of type T (or derived from it) on this object, or null.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // On this object or below it, depth first; inactive objects are searched only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object or above it.
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroy() was called and the object goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Internal: the cached world transform, kept by the transform setters.
    struct WorldTransform {
        float a = 1, b = 0, c = 0, d = 1;  // 2x2 linear part: x' = a x + b y, y' = c x + d y
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    const WorldTransform& World() const;

private:
    friend class Scene;
    friend class Detail::ObjectSystem;
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    friend GameObject* Instantiate(const GameObject&, Vec3, float, GameObject*);

    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void MarkTransformDirty();
    void PropagateActive(bool parentActive);
    static GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                                std::vector<Component*>& copied);
    static GameObject* InstantiateAt(const GameObject& original, GameObject* parent, const Vec3* position,
                                     float rotationDegrees);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    int layer = 0;
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    mutable WorldTransform world;
    mutable bool worldDirty = true;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

// Copies `original` with its children and their components' settings, under `parent` (null: a root of
// the active scene). The copy keeps the original's switches, names, layers and local transforms.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// The same, then placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vec3 position, float rotationDegrees, GameObject* parent);

// Destroys the object (with its children) or the component at the end of the current frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once (OnDisable and OnDestroy run now). Not from inside the object's own callbacks.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root (and everything under it) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Every component of type T in the loaded scenes (the active one and the surviving objects), in
// hierarchy order; inactive objects and disabled components only on request.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
// Every root object of the loaded scenes: surviving objects first, then the active scene's.
std::vector<GameObject*> LoadedRootObjects();

// Every component of class T (or of a class derived from it) that exists now, on active and inactive
// objects alike, enabled or not, in no particular order. The engine keeps its components by class as
// they are attached, so this costs what it returns, not what the scene holds.
template <typename T>
std::vector<T*> ComponentsOfType();
// The same, handed one by one to `visit`, which may stop the visit by returning false. Nothing may be
// attached or destroyed during the visit.
template <typename T, typename Visit>
void ForEachComponentOfType(Visit&& visit);

namespace Detail {
// The engine's registry of components by class: the classes in the order they first had a component,
// each with the components of exactly that class that exist now.
size_t ComponentClassCount();
const std::vector<Component*>& ComponentsOfClass(size_t index);
}  // namespace Detail

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component&>(*raw).template SetClass<T>();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->destroyed) {
            out.push_back(match);
        }
    }
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) {
        return;
    }
    for (const auto& component : components) {
        auto* match = dynamic_cast<T*>(component.get());
        if (match == nullptr || component->destroyed) {
            continue;
        }
        if (!includeInactive && !component->Enabled()) {
            continue;
        }
        out.push_back(match);
        if (firstOnly) {
            return;
        }
    }
    for (const auto& child : children) {
        if (firstOnly && !out.empty()) {
            return;
        }
        child->CollectInChildren(out, includeInactive, firstOnly);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at != nullptr; at = at->parent) {
        if (T* found = at->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : LoadedRootObjects()) {
        std::vector<T*> found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <typename T, typename Visit>
void ForEachComponentOfType(Visit&& visit) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    // Whether each class is T or derives from it, found once per class from one of its components.
    static std::vector<signed char> derives;
    const size_t classes = Detail::ComponentClassCount();
    if (derives.size() < classes) {
        derives.resize(classes, -1);
    }
    for (size_t index = 0; index < classes; ++index) {
        const std::vector<Component*>& members = Detail::ComponentsOfClass(index);
        if (members.empty()) {
            continue;
        }
        if (derives[index] < 0) {
            derives[index] = dynamic_cast<T*>(members.front()) != nullptr ? 1 : 0;
        }
        if (derives[index] == 1) {
            for (Component* member : members) {
                if (!visit(static_cast<T*>(member))) {
                    return;
                }
            }
        }
    }
}

template <typename T>
std::vector<T*> ComponentsOfType() {
    std::vector<T*> out;
    ForEachComponentOfType<T>([&out](T* component) {
        out.push_back(component);
        return true;
    });
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : LoadedRootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Engine
