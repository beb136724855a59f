/*
 * Drives components through their life cycle and owns the scenes that hold their objects.
 * Registration gives a component a growing sequence number; enabling puts it in the start queue
 * and the sorted update list, which the frame phases walk in that order. Callbacks may create,
 * disable or delete anything, so flags are set before a callback runs, and afterwards objects are
 * found again by id or the walk by sequence number. Destroy requests and scene loads are only
 * queued when asked for and carried out in their own phases. A scene's objects are built first and
 * woken once the builder has returned.
 */
#include "platform/engine/ObjectSystem.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/DrawSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace Engine::Detail {

namespace {

// Sequence numbers are unique among registered components, so this order has no ties and a binary
// search lands on the exact component.
bool EarlierCreated(const Component* a, const Component* b) {
    return a->Sequence() < b->Sequence();
}

}  // namespace

ObjectSystem& ObjectSystem::Get() {
    // Never destroyed: components still leave it while the process exits.
    static ObjectSystem* system = new ObjectSystem();
    return *system;
}

// Both scenes exist from the start, so the active scene can be used before a load. Index -1 marks
// them as not coming from a registered build index.
ObjectSystem::ObjectSystem()
    : active(std::make_unique<Scene>(-1, "Untitled")),
      survivors(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

// [SECTION] components

void ObjectSystem::Register(Component& component) {
    // Counting starts at 1, which leaves 0 to mean "not registered"; Forget relies on that.
    component.sequence = nextSequence++;
    // The class list never shrinks, so an index handed out here stays valid even when the class
    // has no members left.
    auto [known, added] =
        classIndexes.try_emplace(component.typeName, static_cast<std::uint32_t>(classes.size()));
    if (added) {
        classes.push_back({component.typeName, {}});
    }
    std::vector<Component*>& members = classes[known->second].members;
    component.classIndex = known->second;
    component.indexInClass = static_cast<std::uint32_t>(members.size());
    members.push_back(&component);
}

void ObjectSystem::Forget(Component& component) {
    // The flag covers both the queue and the batch being started. A batch entry is set to null
    // instead of erased, because RunStarts is walking that batch by index.
    if (component.inStartQueue) {
        component.inStartQueue = false;
        auto queued = std::find(startQueue.begin(), startQueue.end(), &component);
        if (queued != startQueue.end()) {
            startQueue.erase(queued);
        } else {
            std::replace(startBatch.begin(), startBatch.end(), &component, static_cast<Component*>(nullptr));
        }
    }
    // Has to come before the sequence is zeroed below, since the list is searched by sequence
    // number.
    RemoveFromUpdates(component);
    if (component.sequence != 0) {
        // Out of its class: the last member takes its place.
        std::vector<Component*>& members = classes[component.classIndex].members;
        Component* last = members.back();
        members[component.indexInClass] = last;
        last->indexInClass = component.indexInClass;
        members.pop_back();
        component.sequence = 0;
    }
}

void ObjectSystem::Awake(Component& component) {
    if (component.awoken || component.destroyed) {
        return;
    }
    // Set before the callback, so that an Awake which leads back here does not run twice.
    component.awoken = true;
    component.Awake();
}

void ObjectSystem::Enable(Component& component) {
    // Enabling before Awake is ignored, which keeps OnEnable from running ahead of Awake.
    if (component.enableCalled || component.destroyed || !component.awoken) {
        return;
    }
    component.enableCalled = true;
    // The lists are updated before OnEnable, so if that callback disables or deletes the
    // component, the entries are already there to be taken out.
    QueueStart(component);
    AddToUpdates(component);
    if (component.HasRole(ComponentRole::Sprite)) {
        DrawSystem::Get().ShowSprite(static_cast<SpriteRenderer&>(component));
    }
    component.OnEnable();
}

void ObjectSystem::Disable(Component& component) {
    if (!component.enableCalled) {
        return;
    }
    // A waiting Start is left in the queue: RunStarts skips the component if it is still inactive,
    // and enabling it again before then adds no second entry.
    component.enableCalled = false;
    RemoveFromUpdates(component);
    if (component.HasRole(ComponentRole::Sprite)) {
        DrawSystem::Get().HideSprite(static_cast<SpriteRenderer&>(component));
    }
    component.OnDisable();
}

void ObjectSystem::QueueStart(Component& component) {
    if (component.started || component.inStartQueue) {
        return;
    }
    component.inStartQueue = true;
    startQueue.push_back(&component);
}

void ObjectSystem::AddToUpdates(Component& component) {
    if (component.inUpdateList || (component.noUpdate && component.noLateUpdate)) {
        return;
    }
    component.inUpdateList = true;
    // Keeps the list sorted, which RemoveFromUpdates and RunUpdates need. A component enabled late
    // goes back to its place: sequence 4 enters 2, 5, 8 between 2 and 5.
    updates.insert(std::upper_bound(updates.begin(), updates.end(), &component, EarlierCreated), &component);
    updatesChanged = true;
}

void ObjectSystem::RemoveFromUpdates(Component& component) {
    if (!component.inUpdateList) {
        return;
    }
    component.inUpdateList = false;
    auto at = std::lower_bound(updates.begin(), updates.end(), &component, EarlierCreated);
    if (at != updates.end() && *at == &component) {
        updates.erase(at);
        // Tells a running RunUpdates that its index may no longer fit the list.
        updatesChanged = true;
    }
}

// [SECTION] frame phases

void ObjectSystem::RunStarts() {
    if (startQueue.empty()) {
        return;
    }
    // The batch was left empty by the previous pass, so the swap empties the queue, which then
    // collects only what the Start callbacks enable.
    startBatch.swap(startQueue);
    std::sort(startBatch.begin(), startBatch.end(), EarlierCreated);
    // Walks by index because TakeNewStarts may insert into the batch and reallocate it.
    for (size_t i = 0; i < startBatch.size(); ++i) {
        Component* component = startBatch[i];
        if (component == nullptr) {
            continue;
        }
        // Cleared before the checks, so that a component skipped here can be queued again by a
        // later Enable.
        component->inStartQueue = false;
        if (component->started || !component->awoken || !component->IsActiveAndEnabled()) {
            continue;  // it comes back when it is enabled again
        }
        component->started = true;
        // Copied first, because Start may delete its own component.
        const std::uint64_t at = component->sequence;
        component->Start();
        if (!startQueue.empty()) {
            TakeNewStarts(at, i + 1);
        }
    }
    startBatch.clear();
}

void ObjectSystem::TakeNewStarts(std::uint64_t after, size_t from) {
    // Components enabled by a Start that come later in creation order start in this pass; earlier
    // ones wait for the next frame, as a walk in creation order would have it.
    auto later = std::stable_partition(startQueue.begin(), startQueue.end(),
                                       [after](const Component* c) { return c->sequence <= after; });
    // Each newcomer goes into the rest of the batch by sequence, passing over null entries. With 5
    // just started and 7, 9 left, a new 8 lands between them, while a new 3 stays queued for the
    // next frame. The inStartQueue flag stays set, as the component is still waiting.
    for (auto it = later; it != startQueue.end(); ++it) {
        size_t place = from;
        while (place < startBatch.size() &&
               (startBatch[place] == nullptr || startBatch[place]->sequence < (*it)->sequence)) {
            ++place;
        }
        startBatch.insert(startBatch.begin() + static_cast<std::ptrdiff_t>(place), *it);
    }
    startQueue.erase(later, startQueue.end());
}

void ObjectSystem::RunUpdates(bool late) {
    // Components made during this phase have their first Update in the next frame.
    const std::uint64_t limit = nextSequence;
    for (size_t i = 0; i < updates.size(); ++i) {
        Component* component = updates[i];
        // The list is sorted by sequence, so whatever follows is at least as new and the walk can
        // stop.
        if (component->sequence >= limit) {
            break;
        }
        if ((late ? component->noLateUpdate : component->noUpdate) || !component->started ||
            !component->IsActiveAndEnabled()) {
            continue;
        }
        // Kept aside because the callback may delete the component, and its place is still needed
        // to go on.
        const std::uint64_t at = component->sequence;
        updatesChanged = false;
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
        if (updatesChanged) {
            // Components came or went: go on after this one's place in creation order.
            auto next =
                std::upper_bound(updates.begin(), updates.end(), at,
                                 [](std::uint64_t value, const Component* c) { return value < c->sequence; });
            // One less than the next index, as the loop adds one. If 5 runs in 2, 4, 5, 8 and
            // removes 4, the list is 2, 5, 8; the search finds 8 at index 2, and i becomes 1.
            // Should the next index be 0, the subtraction wraps around and the increment brings it
            // back to 0.
            i = static_cast<size_t>(next - updates.begin()) - 1;
        }
    }
    // Classes found to have neither leave the list for good.
    auto idle = std::remove_if(updates.begin(), updates.end(), [](Component* c) {
        if (c->noUpdate && c->noLateUpdate) {
            // Keeps the flag true to the list; AddToUpdates will refuse the component from now on
            // because both marks are set.
            c->inUpdateList = false;
            return true;
        }
        return false;
    });
    updates.erase(idle, updates.end());
}

void ObjectSystem::ProcessDestroys() {
    // Callbacks may request more destroys. These go into the emptied queue, not the batch being
    // walked, and the loop runs until none are left.
    while (!destroyQueue.empty()) {
        std::vector<DestroyRequest> batch;
        batch.swap(destroyQueue);
        for (const DestroyRequest& request : batch) {
            // Requests hold ids because an earlier one may already have deleted this target, for
            // instance a child along with its parent.
            Object* object = FindObjectById(request.id);
            if (object == nullptr) {
                continue;
            }
            if (request.component) {
                DestroyNow(*static_cast<Component*>(object));
            } else {
                DestroyNow(*static_cast<GameObject*>(object));
            }
        }
    }
}

// [SECTION] destroying

void ObjectSystem::RequestDestroy(GameObject& object) {
    if (object.destroyRequested) {
        return;
    }
    object.destroyRequested = true;
    destroyQueue.push_back({object.Id(), false});
}

void ObjectSystem::RequestDestroy(Component& component) {
    if (component.destroyRequested || component.destroyed) {
        return;
    }
    component.destroyRequested = true;
    destroyQueue.push_back({component.Id(), true});
}

void ObjectSystem::DestroyCallbacks(Component& component) {
    if (component.destroyed) {
        return;
    }
    // Comes before the destroyed mark, so that OnDisable runs ahead of OnDestroy. Once marked, the
    // component can no longer be woken or enabled.
    Disable(component);
    component.destroyed = true;
    RoutineSystem::Get().StopOf(component.Id());
    component.CancelInvoke();
    // A component that never woke gets no OnDestroy.
    if (component.awoken) {
        component.OnDestroy();
    }
}

void ObjectSystem::DestroyCallbacks(GameObject& object) {
    // Makes RequestDestroy ignore this object if one of the callbacks asks for it again.
    object.destroyRequested = true;
    // An object's own components come before its children. Indexes are used because a callback may
    // add to either list.
    for (size_t i = 0; i < object.components.size(); ++i) {
        DestroyCallbacks(*object.components[i]);
    }
    for (size_t i = 0; i < object.children.size(); ++i) {
        DestroyCallbacks(*object.children[i]);
    }
}

void ObjectSystem::DestroyNow(GameObject& object) {
    // Taken before the callbacks, after which the reference may no longer be valid.
    const ObjectId id = object.Id();
    DestroyCallbacks(object);
    Object* alive = FindObjectById(id);
    if (alive == nullptr) {
        return;  // a callback removed it already
    }
    auto* doomedObject = static_cast<GameObject*>(alive);
    auto& list =
        doomedObject->parent != nullptr ? doomedObject->parent->children : doomedObject->scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == doomedObject) {
            // Taken out of the list before deletion, so destructors run when the list no longer
            // holds the object. Its children are owned by it and go with it.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
    }
}

void ObjectSystem::DestroyNow(Component& component) {
    const ObjectId id = component.Id();
    DestroyCallbacks(component);
    Object* alive = FindObjectById(id);
    if (alive == nullptr) {
        return;
    }
    auto* doomedComponent = static_cast<Component*>(alive);
    auto& list = doomedComponent->owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == doomedComponent) {
            // As with objects, the component leaves its owner's list first and is deleted
            // afterwards.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
    }
}

// [SECTION] hierarchy

Scene& ObjectSystem::SceneForNewObjects() {
    return buildingScene != nullptr ? *buildingScene : *active;
}

void ObjectSystem::NoteCreatedWhileBuilding(GameObject& object) {
    // Ids, not pointers, since an object may be gone before it is woken.
    createdWhileBuilding.push_back(object.Id());
}

void ObjectSystem::MakeSurvivor(GameObject& root) {
    // Only a root can move: a child is owned by its parent's list, not by a scene.
    if (root.scene == survivors.get() || root.parent != nullptr) {
        return;
    }
    auto& list = root.scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &root) {
            // Only ownership moves; the object keeps its address, so pointers and Refs to it still
            // hold.
            std::unique_ptr<GameObject> moved = std::move(*it);
            list.erase(it);
            survivors->roots.push_back(std::move(moved));
            break;
        }
    }
    // The scene pointer is stored in every object, so the whole subtree has to be switched.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->scene = survivors.get();
        for (const auto& child : at->children) {
            stack.push_back(child.get());
        }
    }
    NoteHierarchyChanged();
}

std::vector<GameObject*> ObjectSystem::LoadedRoots() const {
    std::vector<GameObject*> out = survivors->RootObjects();
    std::vector<GameObject*> scene = active->RootObjects();
    out.insert(out.end(), scene.begin(), scene.end());
    return out;
}

// [SECTION] scenes

void ObjectSystem::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    registry[buildIndex] = {std::move(name), std::move(builder)};
}

void ObjectSystem::LoadScene(int buildIndex) {
    // A direct load replaces all waiting ones, including those held back from activation. It is
    // queued as already loaded, so the switch happens at the next ProcessSceneLoads and the caller
    // finishes in the old scene.
    for (const auto& load : loads) {
        load->cancelled = true;
    }
    loads.clear();
    auto state = std::make_shared<SceneLoad::State>();
    state->buildIndex = buildIndex;
    state->framesLeft = 0;
    state->loaded = true;
    loads.push_back(std::move(state));
}

SceneLoad ObjectSystem::LoadSceneAsync(int buildIndex, bool allowActivation) {
    auto state = std::make_shared<SceneLoad::State>();
    state->buildIndex = buildIndex;
    state->allowActivation = allowActivation;
    state->framesLeft = loadFrames;
    // The queue and the returned handle share one state.
    loads.push_back(state);
    return SceneLoad(std::move(state));
}

bool ObjectSystem::LoadInProgress() const {
    return std::any_of(loads.begin(), loads.end(), [](const std::shared_ptr<SceneLoad::State>& load) {
        return !(load->loaded && !load->allowActivation);
    });
}

void ObjectSystem::ProcessSceneLoads() {
    if (loads.empty()) {
        return;
    }
    // Only the first load advances, so one that is held back also holds up those behind it. With
    // framesLeft at 3, the third call finishes loading and, if allowed, activates at once.
    std::shared_ptr<SceneLoad::State> front = loads.front();
    if (!front->loaded) {
        if (front->framesLeft > 0) {
            --front->framesLeft;
        }
        front->loaded = front->framesLeft == 0;
    }
    if (!front->loaded || !front->allowActivation) {
        return;
    }
    // Removed before activation, because callbacks or the builder may call LoadScene, which
    // cancels and clears whatever is queued. The local pointer keeps this state alive.
    loads.pop_front();
    ActivateScene(front->buildIndex);
    front->done = true;
}

void ObjectSystem::UnloadActiveScene() {
    // Callbacks run for every root before any is deleted here, so they can still reach the scene's
    // other objects.
    for (GameObject* root : active->RootObjects()) {
        DestroyCallbacks(*root);
    }
    active->roots.clear();
}

void ObjectSystem::ActivateScene(int buildIndex) {
    auto entry = registry.find(buildIndex);
    // An unknown index leaves the current scene running.
    if (entry == registry.end()) {
        return;
    }
    // A copy, so that replacing the registry entry while the builder runs does not destroy the
    // function being called.
    const SceneManager::Builder builder = entry->second.builder;
    UnloadActiveScene();
    active = std::make_unique<Scene>(buildIndex, entry->second.name);
    NoteHierarchyChanged();
    // From here until it is cleared, new objects go into this scene and their waking is deferred.
    buildingScene = active.get();
    createdWhileBuilding.clear();
    if (builder) {
        builder(*active);
    }
    buildingScene = nullptr;
    std::vector<ObjectId> created;
    // Moved to a local list and walked with building already over, so objects made by an Awake are
    // not deferred.
    created.swap(createdWhileBuilding);
    WakeBuiltObjects(created);
}

void ObjectSystem::WakeBuiltObjects(const std::vector<ObjectId>& created) {
    for (ObjectId id : created) {
        // An earlier Awake may have destroyed this object.
        Object* found = FindObjectById(id);
        if (found == nullptr) {
            continue;
        }
        auto* object = static_cast<GameObject*>(found);  // only objects are noted while building
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            Awake(component);
            // Checked after Awake, which may have disabled the component or deactivated the
            // object. Each component is enabled before the next one wakes.
            if (component.enabled && object->ActiveInHierarchy()) {
                Enable(component);
            }
        }
    }
}

void ObjectSystem::Reset() {
    // Surviving and active objects all get their callbacks before either scene is emptied.
    for (GameObject* root : LoadedRoots()) {
        DestroyCallbacks(*root);
    }
    active->roots.clear();
    survivors->roots.clear();
    active = std::make_unique<Scene>(-1, "Untitled");
    survivors = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    registry.clear();
    for (const auto& load : loads) {
        load->cancelled = true;
    }
    loads.clear();
    loadFrames = 1;
    buildingScene = nullptr;
    createdWhileBuilding.clear();
    // Cleared after the callbacks, which may have queued more requests. Sequence numbers and class
    // indexes are kept, so creation order carries on across a reset.
    destroyQueue.clear();
    NoteHierarchyChanged();
}

}  // namespace Engine::Detail
