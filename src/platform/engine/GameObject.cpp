/*
 * Implements the object tree: building it, switching it on and off, placing, searching, copying
 * and destroying it. World placement is cached: the local setters mark an object and everything
 * below it dirty, and the next read recomputes it from the parents down. SetActive, SetParent and
 * InstantiateAt all end in PropagateActive, which carries the on/off state down the tree and has
 * ObjectSystem wake, enable or disable the components. Copying builds the new tree switched off,
 * lets components remap their references, and only then switches it on. Destruction, surviving
 * scene loads and the component registry are handed to ObjectSystem.
 */
#include "platform/engine/GameObject.h"

#include <cmath>

#include "platform/engine/ObjectSystem.h"
#include "platform/engine/RoutineSystem.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

namespace Engine {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

// Members are destroyed in reverse order of declaration, which would take components before
// children, so both lists are cleared by hand.
GameObject::~GameObject() {
    // Children first, then components, so no component outlives the object it belongs to.
    children.clear();
    components.clear();
}

// A child takes its scene and its hierarchy state from the parent, so an object made under an
// inactive parent starts inactive and its components wait for PropagateActive to wake them. A root
// keeps the default, active.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Detail::ObjectSystem& runtime = Detail::ObjectSystem::Get();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent = parent;
        raw->scene = parent->scene;
        raw->activeInHierarchy = parent->activeInHierarchy;
        parent->children.push_back(std::move(object));
    } else {
        Scene& scene = runtime.SceneForNewObjects();
        raw->scene = &scene;
        scene.roots.push_back(std::move(object));
    }
    // While a scene is being built nothing may wake yet, so the object is reported to the runtime
    // instead.
    if (runtime.DeferringAwake()) {
        runtime.NoteCreatedWhileBuilding(*raw);
    }
    return raw;
}

// The owner is set and the component stored before any callback, so Awake can already reach its
// object. On an inactive object the component is only registered; its Awake comes from
// PropagateActive when the object is first switched on.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Detail::ObjectSystem& runtime = Detail::ObjectSystem::Get();
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    runtime.Register(*raw);
    if (!activeInHierarchy) {
        return raw;
    }
    if (runtime.DeferringAwake()) {
        runtime.NoteCreatedWhileBuilding(*this);
        return raw;
    }
    runtime.Awake(*raw);
    // Awake may have disabled the component, switched the object off or destroyed the component,
    // so all three are checked again before enabling.
    if (raw->enabled && activeInHierarchy && !raw->destroyed) {
        runtime.Enable(*raw);
    }
    return raw;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    // A root has no parent to hold it off, so it counts as having an active one.
    PropagateActive(parent == nullptr || parent->activeInHierarchy);
}

// Stops as soon as the combined state does not change. If a parent comes on but this object's own
// switch is off, `now` stays false and the whole subtree is left alone.
void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf;
    if (now == activeInHierarchy) {
        return;
    }
    activeInHierarchy = now;
    Detail::ObjectSystem& runtime = Detail::ObjectSystem::Get();
    // Index loops: callbacks may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.destroyed) {
            continue;
        }
        if (now) {
            // Components attached while the object was inactive get their first Awake here, before
            // they are enabled.
            if (!component.awoken) {
                if (runtime.DeferringAwake()) {
                    runtime.NoteCreatedWhileBuilding(*this);
                    continue;
                }
                runtime.Awake(component);
            }
            // Awake may have switched the object off, so its state is read again rather than taken
            // from `now`.
            if (component.enabled && activeInHierarchy) {
                runtime.Enable(component);
            }
        } else {
            runtime.Disable(component);
            // Routines of a component end when its object goes inactive; switching it on again
            // does not restart them here.
            Detail::RoutineSystem::Get().StopOf(component.Id());
        }
        if (activeInHierarchy != now) {
            return;  // a callback switched the object again; that call has propagated it
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->PropagateActive(activeInHierarchy);
    }
}

// Rejects rather than clamps: -1 or 32 leaves the layer as it was.
void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Warning("Layer out of range 0..31; kept the old layer");
        return;
    }
    layer = value;
}

// Relies on a dirty object having no clean descendant. That holds because World() on a child first
// brings its parent up to date, so the walk may stop at the first dirty object.
void GameObject::MarkTransformDirty() {
    if (worldDirty) {
        return;  // its children are dirty already
    }
    worldDirty = true;
    for (const auto& child : children) {
        child->MarkTransformDirty();
    }
}

void GameObject::SetLocalPosition(Vec3 value) {
    localPosition = value;
    MarkTransformDirty();
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation = degrees;
    MarkTransformDirty();
}

void GameObject::SetLocalScale(Vec3 value) {
    localScale = value;
    MarkTransformDirty();
}

// Recomputes only when dirty, recursing up through the parents. With rotation 90 and scale (2, 1)
// the linear part is about a=0, b=-1, c=2, d=0, so local point (1, 0) lands at offset (0, 2).
const GameObject::WorldTransform& GameObject::World() const {
    if (!worldDirty) {
        return world;
    }
    const float radians = localRotation * DegreesToRadians;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // Local linear part: rotation times scale.
    const float la = cosR * localScale.x;
    const float lb = -sinR * localScale.y;
    const float lc = sinR * localScale.x;
    const float ld = cosR * localScale.y;
    if (parent == nullptr) {
        world.a = la;
        world.b = lb;
        world.c = lc;
        world.d = ld;
        world.position = localPosition;
        world.rotation = localRotation;
        world.scale = localScale;
    } else {
        const WorldTransform& p = parent->World();
        // Parent matrix times local matrix, in that order: the local transform applies first, then
        // the parent's. Swapping them gives wrong results under rotated, unevenly scaled parents.
        world.a = p.a * la + p.b * lc;
        world.b = p.a * lb + p.b * ld;
        world.c = p.c * la + p.d * lc;
        world.d = p.c * lb + p.d * ld;
        world.position = {p.position.x + p.a * localPosition.x + p.b * localPosition.y,
                          p.position.y + p.c * localPosition.x + p.d * localPosition.y,
                          p.position.z + localPosition.z * p.scale.z};
        // Rotation and scale are also kept as a plain sum and product, because they cannot always
        // be read back from the combined matrix once it is skewed.
        world.rotation = p.rotation + localRotation;
        world.scale = {p.scale.x * localScale.x, p.scale.y * localScale.y, p.scale.z * localScale.z};
    }
    worldDirty = false;
    return world;
}

Vec3 GameObject::Position() const {
    return World().position;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    const WorldTransform& w = World();
    return {w.position.x + w.a * local.x + w.b * local.y, w.position.y + w.c * local.x + w.d * local.y,
            w.position.z + local.z * w.scale.z};
}

// Inverts the 2x2 part by its determinant. With a=0, b=-1, c=2, d=0 the determinant is 2, and
// offset (0, 2) maps back to (1, 0).
Vec3 GameObject::InverseTransformPoint(Vec3 point) const {
    const WorldTransform& w = World();
    const float det = w.a * w.d - w.b * w.c;
    const float dx = point.x - w.position.x;
    const float dy = point.y - w.position.y;
    const float dz = point.z - w.position.z;
    // A scale of zero on x or y flattens the plane and leaves no inverse, so the result is the
    // local origin instead of a division by almost zero.
    if (std::fabs(det) < 1e-12f) {
        return {0, 0, 0};
    }
    return {(w.d * dx - w.b * dy) / det, (-w.c * dx + w.a * dy) / det, w.scale.z != 0 ? dz / w.scale.z : 0};
}

// The local position is expressed in the parent's space, not in this object's own.
void GameObject::SetPosition(Vec3 point) {
    SetLocalPosition(parent == nullptr ? point : parent->InverseTransformPoint(point));
}

float GameObject::Rotation() const {
    return World().rotation;
}

// Rotations add up along the parents, so under a parent at 30 degrees a world angle of 90 is
// stored as 60.
void GameObject::SetRotation(float worldDegrees) {
    SetLocalRotation(parent == nullptr ? worldDegrees : worldDegrees - parent->Rotation());
}

Vec3 GameObject::LossyScale() const {
    return World().scale;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    // IsChildOf also counts the object itself. A cycle would make the upward walks in Root and
    // IsChildOf endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Warning("Cannot move an object under itself or one of its children");
        return;
    }
    // World values must be read before the move, while they still follow from the old parents.
    const Vec3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> self;
    // Must be chosen before `parent` changes, since it is the list that owns this object now.
    auto& oldList = parent != nullptr ? parent->children : scene->roots;
    for (auto it = oldList.begin(); it != oldList.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            oldList.erase(it);
            break;
        }
    }
    if (!self) {
        return;
    }
    Detail::ObjectSystem::Get().NoteHierarchyChanged();
    parent = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(std::move(self));
    } else {
        scene->roots.push_back(std::move(self));
    }
    // Children follow into the new parent's scene.
    Scene* newScene = newParent != nullptr ? newParent->scene : scene;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->scene = newScene;
        for (const auto& child : at->children) {
            stack.push_back(child.get());
        }
    }
    // MarkTransformDirty returns at once on a dirty object, so the flag is cleared to make sure
    // the mark reaches the whole subtree.
    worldDirty = false;
    MarkTransformDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        if (newParent != nullptr) {
            const Vec3 ps = newParent->LossyScale();
            // Dividing by the new parent's scale keeps the product the same: world scale 6 under a
            // parent of scale 2 becomes local 3. An axis where the parent's scale is 0 gets 0.
            SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            SetLocalScale(worldScale);
        }
    }
    // Comes last, so callbacks see the finished hierarchy and placement.
    PropagateActive(newParent == nullptr || newParent->activeInHierarchy);
}

// Takes one name per level: "a/b" looks for child "a", then for "b" under it. The first child with
// a matching name is taken and later namesakes are not tried. An empty path never leaves this
// object and gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::Root() {
    GameObject* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return at;
}

bool GameObject::IsChildOf(const GameObject& other) const {
    for (const GameObject* at = this; at != nullptr; at = at->parent) {
        if (at == &other) {
            return true;
        }
    }
    return false;
}

// Creates each copy before its children, so they inherit its inactive state and AttachComponent
// wakes nothing. Components being destroyed or without a clone function are left out, as are
// children awaiting destruction. The map records each original with its copy for OnCloned.
GameObject* GameObject::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                                 std::vector<Component*>& copied) {
    GameObject* copy = Create(original.name, parent);
    // Copies stay switched off in the hierarchy until every reference is remapped.
    copy->activeSelf = original.activeSelf;
    copy->activeInHierarchy = false;
    copy->layer = original.layer;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->worldDirty = true;
    map.Add(&original, copy);
    for (const auto& component : original.components) {
        if (component->destroyed || component->cloneFunction == nullptr) {
            continue;
        }
        std::unique_ptr<Component> clone = component->cloneFunction(*component);
        if (clone) {
            // Recorded before the attach, because the move leaves `clone` empty.
            map.Add(component.get(), clone.get());
            copied.push_back(copy->AttachComponent(std::move(clone)));
        }
    }
    for (const auto& child : original.children) {
        if (!child->destroyRequested) {
            CopyTree(*child, copy, map, copied);
        }
    }
    return copy;
}

GameObject* GameObject::InstantiateAt(const GameObject& original, GameObject* parent, const Vec3* position,
                                      float rotationDegrees) {
    CloneMap map;
    std::vector<Component*> copied;
    GameObject* copy = CopyTree(original, parent, map, copied);
    // Runs only after the whole tree is copied, since a component may refer to an object or
    // component that was copied later than itself.
    for (Component* component : copied) {
        component->OnCloned(map);
    }
    if (position != nullptr) {
        copy->SetPosition(*position);
        copy->SetRotation(rotationDegrees);
    }
    // Switches the copy on after remapping and placing, so Awake and OnEnable see final references
    // and position. A copy whose own switch is off stays asleep.
    copy->PropagateActive(parent == nullptr || parent->activeInHierarchy);
    return copy;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return GameObject::InstantiateAt(original, parent, nullptr, 0);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, float rotationDegrees,
                        GameObject* parent) {
    return GameObject::InstantiateAt(original, parent, &position, rotationDegrees);
}

// Null is ignored here and in the other destroy functions.
void Destroy(GameObject* object) {
    if (object != nullptr) {
        Detail::ObjectSystem::Get().RequestDestroy(*object);
    }
}

void Destroy(Component* component) {
    if (component != nullptr) {
        Detail::ObjectSystem::Get().RequestDestroy(*component);
    }
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        Detail::ObjectSystem::Get().DestroyNow(*object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        Detail::ObjectSystem::Get().DestroyNow(*component);
    }
}

// The whole tree is kept, not just this object, because a child is owned by its parent and cannot
// outlive it.
void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) {
        Detail::ObjectSystem::Get().MakeSurvivor(*object->Root());
    }
}

std::vector<GameObject*> LoadedRootObjects() {
    return Detail::ObjectSystem::Get().LoadedRoots();
}

size_t Detail::ComponentClassCount() {
    return ObjectSystem::Get().Classes().size();
}

// The index must be below ComponentClassCount(). The result refers to the registry's own list, not
// a copy, so attaching or destroying components can change it while it is being read.
const std::vector<Component*>& Detail::ComponentsOfClass(size_t index) {
    return ObjectSystem::Get().Classes()[index].members;
}

}  // namespace Engine
