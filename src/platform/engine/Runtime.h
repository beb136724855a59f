#pragma once

// Internal: the one engine runtime behind the static engine classes. Game code does not include this.

#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

class AudioSource;
class BoxCollider2D;
class Camera;
class Component;
class GameObject;
class InputField;
class Scene;
class SpriteRenderer;

struct SceneLoad::State {
    int buildIndex = -1;
    bool allowActivation = true;
    int framesLeft = 0;
    bool loaded = false;
    bool done = false;
    bool cancelled = false;
};

namespace Detail {

class TweenCore;

class Runtime {
public:
    static Runtime& Get();

    // Destroys every scene and object, forgets the registered scenes and resets the game clock.
    void Reset();
    void RunFrame(double dt);
    bool IsAnimating() const;

    // [SECTION] objects and life cycle
    Scene& SceneForNewObjects();
    bool DeferringAwake() const { return buildingScene != nullptr; }
    void NoteCreatedWhileBuilding(GameObject& object);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void Awake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void MakeSurvivor(GameObject& object);
    std::vector<GameObject*> LoadedRoots() const;

    // [SECTION] scenes
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::map<int, SceneEntry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> survivors;
    std::deque<std::shared_ptr<SceneLoad::State>> loads;
    int loadFrames = 1;
    Scene* buildingScene = nullptr;

    // [SECTION] routines
    struct RoutineEntry {
        RoutineId id = 0;
        ObjectId component = 0;
        ObjectId object = 0;
        RoutineBody body;
        Wait wait;
        double resumeAt = 0;
        std::uint64_t yieldFrame = 0;
        bool stopped = false;
    };
    RoutineId StartRoutine(Component& owner, RoutineBody body);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(ObjectId componentOrObject);
    bool IsRoutineRunning(RoutineId id) const;

    // [SECTION] input
    struct InputFrame {
        std::vector<InputEvent> queued;
        std::vector<Touch> touches;
        std::bitset<static_cast<size_t>(Key::Count)> keysHeld, keysDown, keysUp;
        bool mouseHeld[3] = {false, false, false};
        bool mouseDown[3] = {false, false, false};
        bool mouseUp[3] = {false, false, false};
        Vec2 mousePosition;
        std::string typedText;
        // A touch that went down and up between two frames shows Began first, then Ended.
        struct DeferredEnd {
            std::int64_t id;
            TouchPhase phase;
            Vec2 position;
        };
        std::vector<DeferredEnd> deferredEnds;
    } input;

    // [SECTION] registries of drawable, hittable and audible components (creation order)
    std::vector<SpriteRenderer*> sprites;
    std::vector<BoxCollider2D*> colliders;
    std::vector<Camera*> cameras;
    std::map<std::int64_t, Ref<Component>> pressed;
    Ref<InputField> focused;

    // [SECTION] tweens
    std::vector<std::shared_ptr<TweenCore>> tweens;
    Ease defaultEase = Ease::OutQuad;
    void AddTween(const std::shared_ptr<TweenCore>& tween);
    void AdvanceTweens(double dt);

    // [SECTION] application
    Backend* backend = nullptr;
    int targetFrameRate = 60;
    double keepAwakeUntil = 0;
    double lastInputTime = -1e9;
    bool inFrame = false;
    AudioSourceId nextAudioSource = 1;
    DrawList drawList;

private:
    Runtime();
    ~Runtime() = delete;
    void ApplyInput();
    void ProcessSceneLoads();
    void ActivateScene(int buildIndex);
    void UnloadActiveScene();
    void WakeBuiltObjects(const std::vector<ObjectId>& created);
    void DispatchPointers();
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines();
    void ProcessDestroys();
    void CompactComponents();
    void BuildDrawList();
    void DestroyCallbacks(GameObject& object);
    void DestroyCallbacks(Component& component);

    std::vector<Component*> components;
    size_t freeSlots = 0;
    std::vector<ObjectId> createdWhileBuilding;
    std::vector<ObjectId> destroyQueue;
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutine = 1;
};

}  // namespace Detail
}  // namespace Engine
