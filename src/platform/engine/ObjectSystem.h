#pragma once

// Internal: the objects and scenes part of the engine. Game code does not include this.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

struct SceneLoad::State {
    int buildIndex = -1;
    bool allowActivation = true;
    int framesLeft = 0;
    bool loaded = false;
    bool done = false;
    bool cancelled = false;
};

namespace Detail {

// Owns the loaded scenes (the active one and the surviving objects), runs the components' life cycle
// (Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy) and carries out destroy requests
// and scene loads. Components are registered when they are attached and leave when they are deleted;
// the start and update phases go through lists kept as components change state, so a frame costs
// what its running components cost, not what the scene holds.
//
// [SECTION] index: components · frame phases · destroying · hierarchy · scenes
class ObjectSystem {
public:
    static ObjectSystem& Get();

    // [SECTION] components
    // The components of one class (by its name record, TypeNameOf), in no particular order.
    struct ComponentClass {
        const std::string* name = nullptr;
        std::vector<Component*> members;
    };
    // A component was attached to its object: it gets its place in creation order and in the
    // registry by class.
    void Register(Component& component);
    // A component is being deleted: it leaves every list.
    void Forget(Component& component);
    // Life-cycle steps; each runs its callback at most once per change and ignores the rest.
    void Awake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    // Every class that had a component, each with the components that exist now.
    const std::vector<ComponentClass>& Classes() const { return classes; }

    // [SECTION] frame phases (in the order the frame runs them)
    // Scene loads that are ready replace the active scene.
    void ProcessSceneLoads();
    // Start of every enabled, active component that has not started, in creation order.
    void RunStarts();
    // Update (or LateUpdate) of every started, enabled, active component, in creation order.
    void RunUpdates(bool late);
    // Carries out the destroy requests of the frame, and those they cause.
    void ProcessDestroys();

    // [SECTION] destroying
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // OnDisable and OnDestroy now, then the object (with its children) or the component is deleted.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    // [SECTION] hierarchy
    // Counts changes of parents and of the surviving set, so caches of hierarchy order know when to
    // look again.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }
    void NoteHierarchyChanged() { ++hierarchyVersion; }
    Scene& SceneForNewObjects();
    // True while a scene's builder runs: objects made then wake after it returns.
    bool DeferringAwake() const { return buildingScene != nullptr; }
    void NoteCreatedWhileBuilding(GameObject& object);
    void MakeSurvivor(GameObject& root);
    // Surviving roots first, then the active scene's.
    std::vector<GameObject*> LoadedRoots() const;
    Scene& ActiveScene() { return *active; }
    Scene& SurvivorScene() { return *survivors; }

    // [SECTION] scenes
    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    bool IsRegistered(int buildIndex) const { return registry.count(buildIndex) != 0; }
    void LoadScene(int buildIndex);
    SceneLoad LoadSceneAsync(int buildIndex, bool allowActivation);
    void SetLoadFrames(int frames) { loadFrames = frames < 0 ? 0 : frames; }
    // A load waits for its frames or its activation (a held, loaded one moves nothing).
    bool LoadInProgress() const;

    // Destroys every scene and object (with their callbacks) and forgets the registered scenes.
    void Reset();

private:
    ObjectSystem();
    ~ObjectSystem() = delete;

    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    struct DestroyRequest {
        ObjectId id;
        bool component;
    };

    void ActivateScene(int buildIndex);
    void UnloadActiveScene();
    void WakeBuiltObjects(const std::vector<ObjectId>& created);
    void DestroyCallbacks(GameObject& object);
    void DestroyCallbacks(Component& component);
    void QueueStart(Component& component);
    void TakeNewStarts(std::uint64_t after, size_t from);
    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);

    std::map<int, SceneEntry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> survivors;
    std::deque<std::shared_ptr<SceneLoad::State>> loads;
    int loadFrames = 1;
    Scene* buildingScene = nullptr;
    std::vector<ObjectId> createdWhileBuilding;
    std::vector<DestroyRequest> destroyQueue;
    std::uint64_t nextSequence = 1;
    std::vector<ComponentClass> classes;
    std::unordered_map<const std::string*, std::uint32_t> classIndexes;
    std::uint64_t hierarchyVersion = 0;

    // Enabled components that have not started, waiting for the next start phase; the batch being
    // started now (a deleted one becomes null).
    std::vector<Component*> startQueue;
    std::vector<Component*> startBatch;
    // Enabled components whose class may have an Update or LateUpdate, in creation order. Entries of
    // components that left are null until the list is compacted after the phase.
    std::vector<Component*> updates;
    bool updatesChanged = false;
};

}  // namespace Detail
}  // namespace Engine
