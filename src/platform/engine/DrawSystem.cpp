/*
 * Gathers what one frame shows: the main camera's view, the sprites in draw order and the user
 * interface. Sprites stay in a nearly sorted list that is checked before each build, while root
 * canvases come from a cached list of candidates that is rebuilt when a canvas is added or removed
 * or the hierarchy version changes. Build fills a draw list that the caller keeps, reusing its
 * sprite entries from one frame to the next.
 */
#include "platform/engine/DrawSystem.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiLayout.h"

namespace Engine::Detail {

namespace {

// Creation numbers break ties, so sprites of equal order keep a fixed order even though std::sort
// is not stable.
bool DrawnBefore(const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder
                                        : a->CreationNumber() < b->CreationNumber();
}

// Where a canvas stands in a walk of the loaded scenes (surviving objects first, depth first, an
// object's components before its children); empty when it is in no loaded scene.
std::vector<size_t> HierarchyPlace(const Canvas& canvas) {
    ObjectSystem& objects = ObjectSystem::Get();
    const GameObject& owner = canvas.Owner();
    // Filled from the canvas upwards and reversed at the end, so that comparing two places starts
    // at the scene. A canvas that is component 1 of child 2 of the first root in the active scene
    // gets {1, 0, 2, 1}.
    std::vector<size_t> place;
    const auto& components = owner.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &canvas) {
            place.push_back(i);
            break;
        }
    }
    const GameObject* at = &owner;
    for (; at->Parent() != nullptr; at = at->Parent()) {
        const GameObject& parent = *at->Parent();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i) == at) {
                place.push_back(i);
                break;
            }
        }
    }
    const Scene* scene = at->OwnerScene();
    // Survivors rank 0 and the active scene 1; rank 2 means neither, which gives the empty place
    // that FindRootCanvases leaves out.
    const size_t rank = scene == &objects.SurvivorScene() ? 0 : scene == &objects.ActiveScene() ? 1 : 2;
    if (rank == 2) {
        return {};
    }
    const std::vector<GameObject*> roots = scene->RootObjects();
    place.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    place.push_back(rank);
    std::reverse(place.begin(), place.end());
    return place;
}

// Looks at ancestors only, not at the object itself. A disabled canvas above still counts, so
// switching off an outer canvas does not turn the inner ones into roots.
bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->HasRole(ComponentRole::Canvas) && !component->IsDestroyed()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

DrawSystem& DrawSystem::Get() {
    // Never destroyed: sprites and canvases still leave it while the process exits.
    static DrawSystem* system = new DrawSystem();
    return *system;
}

// [SECTION] sprites

void DrawSystem::ShowSprite(SpriteRenderer& sprite) {
    // A second entry would be drawn twice and would outlive HideSprite, which erases just one.
    if (std::find(sprites.begin(), sprites.end(), &sprite) != sprites.end()) {
        return;
    }
    // In its place when the list is in order; if an order changed meanwhile, the check before the
    // next draw list sorts again.
    sprites.insert(std::upper_bound(sprites.begin(), sprites.end(), &sprite, DrawnBefore), &sprite);
}

void DrawSystem::HideSprite(SpriteRenderer& sprite) {
    // A linear search by address, because a changed SortOrder may have left the list out of order
    // and a binary search could then miss the sprite.
    auto at = std::find(sprites.begin(), sprites.end(), &sprite);
    if (at != sprites.end()) {
        sprites.erase(at);
    }
}

void DrawSystem::SortSpritesIfNeeded() {
    // SortOrder can be changed without telling this system, so every neighbouring pair is checked;
    // a list already in order costs one pass and no sort.
    for (size_t i = 1; i < sprites.size(); ++i) {
        if (!DrawnBefore(sprites[i - 1], sprites[i])) {
            std::sort(sprites.begin(), sprites.end(), DrawnBefore);
            return;
        }
    }
}

// [SECTION] cameras

void DrawSystem::RemoveCamera(Camera& camera) {
    cameras.erase(std::remove(cameras.begin(), cameras.end(), &camera), cameras.end());
}

Camera* DrawSystem::MainCamera() const {
    for (Camera* camera : cameras) {
        // The first match in the list wins when several main cameras are active.
        if (camera->IsMain && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

// [SECTION] canvases

void DrawSystem::AddCanvas(Canvas& canvas) {
    canvases.push_back(&canvas);
    // The canvas calls this from its constructor, when it has no owner yet, so its place can only
    // be looked up later, by RootCanvases.
    candidatesStale = true;
}

void DrawSystem::RemoveCanvas(Canvas& canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), &canvas), canvases.end());
    candidatesStale = true;
}

void DrawSystem::FindRootCanvases() {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
    for (Canvas* canvas : canvases) {
        // Nested canvases are dropped before places are compared, so a component index is never
        // compared with a child index at the same depth.
        if (canvas->IsDestroyed() || HasCanvasAbove(canvas->Owner())) {
            continue;
        }
        std::vector<size_t> place = HierarchyPlace(*canvas);
        if (!place.empty()) {
            placed.emplace_back(std::move(place), canvas);
        }
    }
    // Vectors compare element by element, which puts the canvases in the order of a depth-first
    // walk.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rootCandidates.clear();
    for (const auto& [place, canvas] : placed) {
        rootCandidates.push_back(canvas);
    }
    candidatesStale = false;
    // Remembers which hierarchy the places were read from; RootCanvases searches again once the
    // version differs.
    candidatesVersion = ObjectSystem::Get().HierarchyVersion();
}

const std::vector<Canvas*>& DrawSystem::RootCanvases() {
    if (candidatesStale || candidatesVersion != ObjectSystem::Get().HierarchyVersion()) {
        FindRootCanvases();
    }
    // Enabled state, activity and SortOrder are not part of the cache, so they are applied afresh
    // on each call. The result is a member that the next call overwrites, so callers should not
    // hold on to the reference.
    roots.clear();
    for (Canvas* canvas : rootCandidates) {
        if (canvas->Enabled() && !canvas->IsDestroyed() && canvas->Owner().ActiveInHierarchy()) {
            roots.push_back(canvas);
        }
    }
    // Few canvases: an insertion sort keeps equal orders in hierarchy order.
    for (size_t i = 1; i < roots.size(); ++i) {
        for (size_t j = i; j > 0 && roots[j]->SortOrder < roots[j - 1]->SortOrder; --j) {
            std::swap(roots[j], roots[j - 1]);
        }
    }
    return roots;
}

// [SECTION] the draw list

void DrawSystem::Build(DrawList& list, PixelSize screen) {
    list.Frame = Time::FrameCount();
    list.Screen = screen;
    // Without a main camera, the list keeps the camera view it already had.
    if (const Camera* camera = MainCamera()) {
        list.Camera = camera->View();
    }
    SortSpritesIfNeeded();
    size_t count = 0;
    // Every sprite in the list is enabled on an active object: it leaves the list when it stops being.
    for (const SpriteRenderer* shown : sprites) {
        const SpriteRenderer& sprite = *shown;
        if (sprite.Sprite().empty()) {
            continue;
        }
        // Entries from the previous frame are overwritten in place, and new ones are added only
        // when those run out. Each field must therefore be assigned below, or a sprite would show
        // an old value left by another.
        if (count == list.Sprites.size()) {
            list.Sprites.emplace_back();
        }
        SpriteDraw& draw = list.Sprites[count++];
        const GameObject& object = sprite.Owner();
        const GameObject::WorldTransform& world = object.World();
        draw.Object = object.Id();
        draw.Asset = sprite.Sprite();
        draw.Position = world.position;
        draw.RotationDegrees = world.rotation;
        draw.Scale = {world.scale.x, world.scale.y};
        draw.Size = sprite.Size();
        draw.Tint = sprite.Tint();
        draw.SortOrder = sprite.SortOrder;
    }
    // Cuts off entries left from a fuller frame: after 10 sprites and then 7, the last 3 go.
    // Skipped sprites without an asset are not in the count.
    list.Sprites.resize(count);
    // This view uses the fixed 1080 x 1920 reference, whatever ReferenceResolution a canvas has.
    list.Canvas = CanvasViewForScreen(screen, {1080, 1920}, Application::SafeInsets());
    CollectUi(list.Ui);
}

}  // namespace Engine::Detail
