#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenCore.h"
#include "platform/engine/UiLayout.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/MainThread.h"

namespace Engine {
namespace Detail {

Runtime& Runtime::Get() {
    // Never destroyed: components still unregister from it while the process exits.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

Runtime::Runtime()
    : active(std::make_unique<Scene>(-1, "Untitled")),
      survivors(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

// [SECTION] objects and life cycle

Scene& Runtime::SceneForNewObjects() {
    return buildingScene != nullptr ? *buildingScene : *active;
}

void Runtime::NoteCreatedWhileBuilding(GameObject& object) {
    createdWhileBuilding.push_back(object.Id());
}

void Runtime::RegisterComponent(Component& component) {
    component.slot = components.size();
    components.push_back(&component);
}

void Runtime::UnregisterComponent(Component& component) {
    if (component.slot < components.size() && components[component.slot] == &component) {
        components[component.slot] = nullptr;
        ++freeSlots;
    }
}

void Runtime::Awake(Component& component) {
    if (component.awoken || component.destroyed) {
        return;
    }
    component.awoken = true;
    component.Awake();
}

void Runtime::Enable(Component& component) {
    if (component.enableCalled || component.destroyed || !component.awoken) {
        return;
    }
    component.enableCalled = true;
    component.OnEnable();
}

void Runtime::Disable(Component& component) {
    if (!component.enableCalled) {
        return;
    }
    component.enableCalled = false;
    component.OnDisable();
}

void Runtime::RequestDestroy(GameObject& object) {
    if (object.destroyRequested) {
        return;
    }
    object.destroyRequested = true;
    destroyQueue.push_back(object.Id());
}

void Runtime::RequestDestroy(Component& component) {
    if (component.destroyRequested || component.destroyed) {
        return;
    }
    component.destroyRequested = true;
    destroyQueue.push_back(component.Id());
}

void Runtime::DestroyCallbacks(Component& component) {
    if (component.destroyed) {
        return;
    }
    Disable(component);
    component.destroyed = true;
    StopRoutinesOf(component.Id());
    component.CancelInvoke();
    if (component.awoken) {
        component.OnDestroy();
    }
}

void Runtime::DestroyCallbacks(GameObject& object) {
    object.destroyRequested = true;
    for (size_t i = 0; i < object.components.size(); ++i) {
        DestroyCallbacks(*object.components[i]);
    }
    for (size_t i = 0; i < object.children.size(); ++i) {
        DestroyCallbacks(*object.children[i]);
    }
}

void Runtime::DestroyNow(GameObject& object) {
    const ObjectId id = object.Id();
    DestroyCallbacks(object);
    auto* alive = dynamic_cast<GameObject*>(FindObjectById(id));
    if (alive == nullptr) {
        return;  // a callback removed it already
    }
    auto& list = alive->parent != nullptr ? alive->parent->children : alive->scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == alive) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
    }
}

void Runtime::DestroyNow(Component& component) {
    const ObjectId id = component.Id();
    DestroyCallbacks(component);
    auto* alive = dynamic_cast<Component*>(FindObjectById(id));
    if (alive == nullptr) {
        return;
    }
    auto& list = alive->owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == alive) {
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
    }
}

void Runtime::MakeSurvivor(GameObject& root) {
    if (root.scene == survivors.get() || root.parent != nullptr) {
        return;
    }
    auto& list = root.scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &root) {
            std::unique_ptr<GameObject> moved = std::move(*it);
            list.erase(it);
            survivors->roots.push_back(std::move(moved));
            break;
        }
    }
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->scene = survivors.get();
        for (const auto& child : at->children) {
            stack.push_back(child.get());
        }
    }
}

std::vector<GameObject*> Runtime::LoadedRoots() const {
    std::vector<GameObject*> out = survivors->RootObjects();
    std::vector<GameObject*> scene = active->RootObjects();
    out.insert(out.end(), scene.begin(), scene.end());
    return out;
}

void Runtime::ProcessDestroys() {
    while (!destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue);
        for (ObjectId id : batch) {
            Object* object = FindObjectById(id);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyNow(*component);
            }
        }
    }
}

void Runtime::CompactComponents() {
    if (freeSlots == 0) {
        return;
    }
    size_t next = 0;
    for (Component* component : components) {
        if (component != nullptr) {
            component->slot = next;
            components[next++] = component;
        }
    }
    components.resize(next);
    freeSlots = 0;
}

// [SECTION] scenes

void Runtime::ProcessSceneLoads() {
    if (loads.empty()) {
        return;
    }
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
    loads.pop_front();
    ActivateScene(front->buildIndex);
    front->done = true;
}

void Runtime::UnloadActiveScene() {
    for (GameObject* root : active->RootObjects()) {
        DestroyCallbacks(*root);
    }
    active->roots.clear();
}

void Runtime::ActivateScene(int buildIndex) {
    auto entry = registry.find(buildIndex);
    if (entry == registry.end()) {
        return;
    }
    const SceneManager::Builder builder = entry->second.builder;
    UnloadActiveScene();
    active = std::make_unique<Scene>(buildIndex, entry->second.name);
    buildingScene = active.get();
    createdWhileBuilding.clear();
    if (builder) {
        builder(*active);
    }
    buildingScene = nullptr;
    std::vector<ObjectId> created;
    created.swap(createdWhileBuilding);
    WakeBuiltObjects(created);
}

void Runtime::WakeBuiltObjects(const std::vector<ObjectId>& created) {
    for (ObjectId id : created) {
        auto* object = dynamic_cast<GameObject*>(FindObjectById(id));
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            Awake(component);
            if (component.enabled && object->ActiveInHierarchy()) {
                Enable(component);
            }
        }
    }
}

// [SECTION] routines

RoutineId Runtime::StartRoutine(Component& owner, RoutineBody body) {
    const RoutineId id = nextRoutine++;
    const ObjectId componentId = owner.Id();
    const ObjectId objectId = owner.Owner().Id();
    Wait first = body();
    if (first.Type == Wait::Kind::Done || !IsAlive(componentId)) {
        return id;
    }
    RoutineEntry entry;
    entry.id = id;
    entry.component = componentId;
    entry.object = objectId;
    entry.body = std::move(body);
    entry.resumeAt = Time::Now() + first.SecondsToWait;
    entry.wait = std::move(first);
    entry.yieldFrame = Time::FrameCount();
    routines.push_back(std::move(entry));
    return id;
}

void Runtime::StopRoutine(RoutineId id) {
    for (RoutineEntry& entry : routines) {
        if (entry.id == id) {
            entry.stopped = true;
        }
    }
}

void Runtime::StopRoutinesOf(ObjectId componentOrObject) {
    for (RoutineEntry& entry : routines) {
        if (entry.component == componentOrObject || entry.object == componentOrObject) {
            entry.stopped = true;
        }
    }
}

bool Runtime::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines.begin(), routines.end(),
                       [id](const RoutineEntry& entry) { return entry.id == id && !entry.stopped; });
}

void Runtime::RunRoutines() {
    constexpr double epsilon = 1e-9;
    const std::uint64_t frame = Time::FrameCount();
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines[i].stopped) {
            continue;
        }
        auto* component = dynamic_cast<Component*>(FindObjectById(routines[i].component));
        if (component == nullptr || component->destroyed || !component->Owner().ActiveInHierarchy()) {
            routines[i].stopped = true;
            continue;
        }
        if (frame <= routines[i].yieldFrame) {
            continue;
        }
        bool ready = false;
        switch (routines[i].wait.Type) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::Seconds:
                ready = Time::Now() + epsilon >= routines[i].resumeAt;
                break;
            case Wait::Kind::Until:
                ready = !routines[i].wait.Condition || routines[i].wait.Condition();
                break;
            case Wait::Kind::Done:
                ready = false;
                break;
        }
        if (!ready) {
            continue;
        }
        RoutineBody body = std::move(routines[i].body);
        Wait next = body();
        RoutineEntry& entry = routines[i];  // the list may have grown
        entry.body = std::move(body);
        if (entry.stopped) {
            continue;
        }
        if (next.Type == Wait::Kind::Done) {
            entry.stopped = true;
        } else {
            entry.resumeAt = Time::Now() + next.SecondsToWait;
            entry.wait = std::move(next);
            entry.yieldFrame = frame;
        }
    }
    routines.erase(
        std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& e) { return e.stopped; }),
        routines.end());
}

// [SECTION] input

void Runtime::ApplyInput() {
    InputFrame& in = input;
    in.touches.erase(
        std::remove_if(
            in.touches.begin(), in.touches.end(),
            [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Cancelled; }),
        in.touches.end());
    for (Touch& touch : in.touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    for (const auto& end : in.deferredEnds) {
        for (Touch& touch : in.touches) {
            if (touch.FingerId == end.id) {
                touch.DeltaPosition = end.position - touch.Position;
                touch.Position = end.position;
                touch.Phase = end.phase;
            }
        }
    }
    in.deferredEnds.clear();
    in.keysDown.reset();
    in.keysUp.reset();
    for (int b = 0; b < 3; ++b) {
        in.mouseDown[b] = false;
        in.mouseUp[b] = false;
    }
    in.typedText.clear();

    auto findTouch = [&in](std::int64_t id) -> Touch* {
        for (Touch& touch : in.touches) {
            if (touch.FingerId == id && touch.Phase != TouchPhase::Ended &&
                touch.Phase != TouchPhase::Cancelled) {
                return &touch;
            }
        }
        return nullptr;
    };
    for (const InputEvent& event : in.queued) {
        const auto button = static_cast<size_t>(event.Button);
        switch (event.Type) {
            case InputEventType::TouchDown:
                if (Touch* touch = findTouch(event.PointerId)) {
                    touch->Position = event.Position;
                } else {
                    in.touches.push_back({event.PointerId, TouchPhase::Began, event.Position, {}});
                }
                break;
            case InputEventType::TouchMove:
                if (Touch* touch = findTouch(event.PointerId)) {
                    touch->DeltaPosition = touch->DeltaPosition + (event.Position - touch->Position);
                    touch->Position = event.Position;
                    if (touch->Phase != TouchPhase::Began) {
                        touch->Phase = TouchPhase::Moved;
                    }
                }
                break;
            case InputEventType::TouchUp:
            case InputEventType::TouchCancel: {
                const TouchPhase phase =
                    event.Type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
                if (Touch* touch = findTouch(event.PointerId)) {
                    const Vec2 position =
                        event.Type == InputEventType::TouchUp ? event.Position : touch->Position;
                    if (touch->Phase == TouchPhase::Began) {
                        in.deferredEnds.push_back({touch->FingerId, phase, position});
                    } else {
                        touch->DeltaPosition = touch->DeltaPosition + (position - touch->Position);
                        touch->Position = position;
                        touch->Phase = phase;
                    }
                }
                break;
            }
            case InputEventType::MouseDown:
                if (button < 3) {
                    in.mouseDown[button] = true;
                    in.mouseHeld[button] = true;
                }
                in.mousePosition = event.Position;
                break;
            case InputEventType::MouseUp:
                if (button < 3) {
                    in.mouseUp[button] = true;
                    in.mouseHeld[button] = false;
                }
                in.mousePosition = event.Position;
                break;
            case InputEventType::MouseMove:
                in.mousePosition = event.Position;
                break;
            case InputEventType::KeyDown:
                if (event.KeyCode != Key::Unknown && event.KeyCode < Key::Count) {
                    in.keysDown.set(static_cast<size_t>(event.KeyCode));
                    in.keysHeld.set(static_cast<size_t>(event.KeyCode));
                }
                break;
            case InputEventType::KeyUp:
                if (event.KeyCode != Key::Unknown && event.KeyCode < Key::Count) {
                    in.keysUp.set(static_cast<size_t>(event.KeyCode));
                    in.keysHeld.reset(static_cast<size_t>(event.KeyCode));
                }
                break;
            case InputEventType::Text:
                in.typedText += event.Text;
                break;
        }
    }
    if (!in.queued.empty() || !in.touches.empty()) {
        lastInputTime = Time::Now();
    }
    in.queued.clear();
}

void Runtime::DispatchPointers() {
    const std::vector<Touch> touches = input.touches;
    for (const Touch& touch : touches) {
        const PointerEventData data{touch.FingerId, touch.Position};
        if (touch.Phase == TouchPhase::Began) {
            Component* target = FindPointerTarget(touch.Position);
            if (InputField* field = focused.Get(); field != nullptr && field != target) {
                field->EndEdit();
            }
            pressed[touch.FingerId] = Ref<Component>(target);
            if (target != nullptr) {
                dynamic_cast<PointerHandler*>(target)->OnPointerDown(data);
            }
        } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            auto it = pressed.find(touch.FingerId);
            if (it == pressed.end()) {
                continue;
            }
            Component* target = it->second.Get();
            pressed.erase(it);
            if (target == nullptr) {
                continue;
            }
            auto* handler = dynamic_cast<PointerHandler*>(target);
            handler->OnPointerUp(data);
            if (touch.Phase == TouchPhase::Ended && IsAlive(target->Id()) &&
                FindPointerTarget(touch.Position) == target) {
                handler->OnPointerClick(data);
            }
        }
    }
}

// [SECTION] frame

void Runtime::RunStarts() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (component != nullptr && !component->started && component->awoken &&
            component->IsActiveAndEnabled()) {
            component->started = true;
            component->Start();
        }
    }
}

void Runtime::RunUpdates(bool late) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->started || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
}

void Runtime::AddTween(const std::shared_ptr<TweenCore>& tween) {
    tween->createdFrame = Time::FrameCount();
    tween->ease = defaultEase;
    tweens.push_back(tween);
}

void Runtime::AdvanceTweens(double dt) {
    constexpr double epsilon = 1e-9;
    const std::uint64_t frame = Time::FrameCount();
    for (size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->killed || tween->completed || tween->inSequence || tween->paused) {
            continue;
        }
        if (!tween->LinksAlive()) {
            tween->killed = true;
            continue;
        }
        if (frame != tween->createdFrame) {
            tween->elapsed += dt;
        }
        const double t = tween->elapsed - tween->delay;
        if (t < -epsilon) {
            continue;
        }
        const double full = tween->FullDuration();
        if (std::isfinite(full) && t >= full - epsilon) {
            tween->GotoTime(full);
            if (!tween->killed && !tween->completed) {
                tween->completed = true;
                if (tween->onComplete) {
                    tween->onComplete();
                }
            }
        } else {
            tween->GotoTime(std::max(0.0, t));
        }
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const std::shared_ptr<TweenCore>& t) {
                                    return t->killed || t->completed || t->inSequence;
                                }),
                 tweens.end());
}

void Runtime::BuildDrawList() {
    drawList.Frame = Time::FrameCount();
    drawList.Screen = backend != nullptr ? backend->ScreenSize() : PixelSize{1080, 1920};
    if (Camera* camera = Camera::Main()) {
        drawList.Camera = camera->View();
    }
    size_t count = 0;
    bool mixedOrders = false;
    for (SpriteRenderer* sprite : sprites) {
        if (!sprite->IsActiveAndEnabled() || sprite->Sprite().empty()) {
            continue;
        }
        if (count == drawList.Sprites.size()) {
            drawList.Sprites.emplace_back();
        }
        SpriteDraw& draw = drawList.Sprites[count++];
        const GameObject& object = sprite->Owner();
        const GameObject::WorldTransform& world = object.World();
        draw.Object = object.Id();
        draw.Asset = sprite->Sprite();
        draw.Position = world.position;
        draw.RotationDegrees = world.rotation;
        draw.Scale = {world.scale.x, world.scale.y};
        draw.Size = sprite->Size();
        draw.Tint = sprite->Tint();
        draw.SortOrder = sprite->SortOrder;
        if (count > 1 && draw.SortOrder != drawList.Sprites[0].SortOrder) {
            mixedOrders = true;
        }
    }
    drawList.Sprites.resize(count);
    if (mixedOrders) {
        std::stable_sort(drawList.Sprites.begin(), drawList.Sprites.end(),
                         [](const SpriteDraw& a, const SpriteDraw& b) { return a.SortOrder < b.SortOrder; });
    }
    drawList.Canvas = CanvasViewForScreen(drawList.Screen);
    CollectUi(drawList.Ui);
}

void Runtime::RunFrame(double dt) {
    if (inFrame) {
        Log::Error("RunFrame called from inside a frame; ignored");
        return;
    }
    if (!(dt >= 0)) {
        dt = 0;
    }
    dt = std::min(dt, MaxFrameDelta);
    inFrame = true;
    Platform::GameClock().BeginFrame(dt);  // board-logic timers and delayed calls due now
    // The one place finished downloads and background jobs reach the main thread, for every backend:
    // their callbacks run here, before this frame's components look.
    Platform::MainThread::Poll();
    ApplyInput();
    ProcessSceneLoads();
    RunStarts();
    DispatchPointers();
    RunUpdates(false);
    RunRoutines();
    RunUpdates(true);
    AdvanceTweens(dt);
    ProcessDestroys();
    CompactComponents();
    BuildDrawList();
    inFrame = false;
    if (backend != nullptr) {
        backend->Present(drawList);
    }
}

bool Runtime::IsAnimating() const {
    const double now = Time::Now();
    // A load that has finished and waits for its activation to be allowed moves nothing.
    const bool loading =
        std::any_of(loads.begin(), loads.end(), [](const std::shared_ptr<SceneLoad::State>& load) {
            return !(load->loaded && !load->allowActivation);
        });
    if (loading || !routines.empty() || !input.touches.empty() || !input.queued.empty()) {
        return true;
    }
    if (Platform::GameClock().PendingCount() > 0 || now < keepAwakeUntil || now - lastInputTime < 0.5) {
        return true;
    }
    return std::any_of(tweens.begin(), tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->killed && !t->completed && !t->paused && !t->inSequence;
    });
}

void Runtime::Reset() {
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
    destroyQueue.clear();
    routines.clear();
    tweens.clear();
    defaultEase = Ease::OutQuad;
    CompactComponents();
    input = InputFrame{};
    pressed.clear();
    focused.Reset();
    targetFrameRate = 60;
    keepAwakeUntil = 0;
    lastInputTime = -1e9;
    drawList = DrawList{};
    Platform::GameClock().Reset();
}

}  // namespace Detail

// [SECTION] the backend's side

void SetBackend(Backend* backend) {
    Detail::Runtime::Get().backend = backend;
}

Backend* CurrentBackend() {
    return Detail::Runtime::Get().backend;
}

void QueueInput(const InputEvent& event) {
    Detail::Runtime::Get().input.queued.push_back(event);
}

void RunFrame(double dt) {
    Detail::Runtime::Get().RunFrame(dt);
}

bool IsAnimating() {
    return Detail::Runtime::Get().IsAnimating();
}

void Reset() {
    Detail::Runtime::Get().Reset();
}

}  // namespace Engine
