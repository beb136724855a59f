#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Engine {

class GameObject;
namespace Detail {
class ObjectSystem;
}  // namespace Detail

// The engine's own roles a component class can have. They are read once, when the component is
// attached, so the frame finds graphics, layouts, canvases and pointer handlers without casting.
enum class ComponentRole : std::uint8_t {
    Graphic = 1,
    Image = 2,
    Label = 4,
    RectTransform = 8,
    Canvas = 16,
    PointerHandler = 32,
    Sprite = 64,
};
constexpr std::uint8_t RoleBit(ComponentRole role) {
    return static_cast<std::uint8_t>(role);
}

// A behaviour attached to a scene object. Life cycle (see docs/engine.md for the full order):
//   Awake      once, when the object is first active in the hierarchy (after its scene is built);
//   OnEnable   each time it becomes enabled and its object active;
//   Start      once, before its first Update;
//   Update     every frame while enabled and active;  LateUpdate after every Update of the frame;
//   OnDisable  each time it stops being enabled and active;
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran).
// An override of Update or LateUpdate need not call the base: the base ones do nothing and tell the
// engine so, which then stops calling them for this component.
// Copies (Instantiate) are made with the component's copy constructor, so settings fields are copied;
// OnCloned lets a copy point references into its own copied hierarchy.
class Component : public Object {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to; valid for the component's whole life.
    GameObject& Owner() const { return *owner; }
    // The class name (without namespaces), for log lines.
    const std::string& TypeName() const { return *typeName; }

    bool Enabled() const { return enabled; }
    // Switches the component on or off (OnEnable/OnDisable run when its object is active).
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Internal: the engine roles of this component's class, and it as a pointer handler (null when
    // its class is none).
    bool HasRole(ComponentRole role) const { return (roles & RoleBit(role)) != 0; }
    PointerHandler* AsPointerHandler() {
        return pointerHandlerOf != nullptr ? pointerHandlerOf(*this) : nullptr;
    }
    // Internal: OnDestroy ran or the component is being destroyed.
    bool IsDestroyed() const { return destroyed; }
    // Internal: the component's place in creation order (attaching order).
    std::uint64_t Sequence() const { return sequence; }
    // The engine roles of a component class: none, unless the class (or a base) says otherwise.
    static constexpr std::uint8_t Roles = 0;

    // [SECTION] delayed calls by method name, in game time
    // Makes `method` callable by name through Invoke; usually done in the constructor.
    template <typename T>
    void RegisterInvokable(std::string name, void (T::*method)()) {
        invokables.push_back(
            {std::move(name), [method](Component& self) { (static_cast<T&>(self).*method)(); }});
    }
    // Calls the registered method `methodName` after `delaySeconds` of game time (at the start of the
    // first frame that late). Each call is independent: a new call never cancels an earlier one.
    // Pending calls die with the component. An unknown name logs a warning and schedules nothing.
    void Invoke(std::string_view methodName, double delaySeconds);
    // Forgets the pending calls of one method, or of all.
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;
    bool IsInvoking() const;

    // [SECTION] routines (run with the object: stopped when it is deactivated or destroyed)
    // Runs `body` at once, then again each time the wait it returned is over.
    RoutineId StartRoutine(RoutineBody body);
    RoutineId StartRoutine(const RoutineSteps& steps) { return StartRoutine(steps.Build()); }
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

protected:
    Component();
    // Copies the settings of `other` (enabled flag, invokable methods), not its state or its object.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate = true; }
    virtual void LateUpdate() { noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After a template was copied: remap references to parts of the template with `map`.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

private:
    friend class GameObject;
    friend class Detail::ObjectSystem;

    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& original);
    static std::unique_ptr<Component> CloneFailed(const Component& original);
    using PointerHandlerFunction = PointerHandler* (*)(Component&);
    template <typename T>
    static PointerHandler* PointerHandlerOf(Component& component) {
        return static_cast<PointerHandler*>(static_cast<T*>(&component));
    }
    // Fills in what the engine knows of T: its name, its copy, its roles.
    template <typename T>
    void SetClass();

    struct Invokable {
        std::string Name;
        std::function<void(Component&)> Call;
    };
    struct PendingInvoke {
        std::uint64_t CallbackId;
        std::string Name;
    };
    void RunInvokable(const std::string& name);
    void PrunePendingInvokes() const;

    GameObject* owner = nullptr;
    const std::string* typeName = nullptr;
    CloneFunction cloneFunction = nullptr;
    PointerHandlerFunction pointerHandlerOf = nullptr;
    std::uint8_t roles = 0;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool destroyed = false;  // OnDestroy ran or destruction is under way
    bool destroyRequested = false;
    // Found out by the base Update / LateUpdate: the class has none worth calling.
    bool noUpdate = false;
    bool noLateUpdate = false;
    bool inStartQueue = false;
    bool inUpdateList = false;
    std::uint64_t sequence = 0;  // creation order, from the object system
    // Its place in the object system's registry of components by class.
    std::uint32_t classIndex = 0;
    std::uint32_t indexInClass = 0;
    std::vector<Invokable> invokables;
    mutable std::vector<PendingInvoke> pendingInvokes;
};

template <typename T>
void Component::SetClass() {
    typeName = &TypeNameOf<T>();
    cloneFunction = &Component::CloneAs<T>;
    roles = T::Roles;
    if constexpr (std::is_base_of_v<PointerHandler, T>) {
        roles = static_cast<std::uint8_t>(roles | RoleBit(ComponentRole::PointerHandler));
        pointerHandlerOf = &Component::PointerHandlerOf<T>;
    }
}

template <typename T>
std::unique_ptr<Component> Component::CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return CloneFailed(original);
    }
}

}  // namespace Engine
