#pragma once

// Internal: the drawing part of the engine. Game code does not include this.

#include <cstdint>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

class Camera;
class Canvas;
class SpriteRenderer;

namespace Detail {

// Knows what can be drawn: sprites and cameras join while they are enabled on active objects,
// canvases when they are made; each leaves when it goes. It keeps the shown sprites in drawing order,
// sorting again only when an order changed, and the root canvases in hierarchy order, looking again
// only when the hierarchy changed; from these it builds a frame's draw list when the backend wants one.
class DrawSystem {
public:
    static DrawSystem& Get();

    // [SECTION] sprites (drawn lower SortOrder first, equal orders in creation order)
    // The creation number of a new sprite.
    std::uint64_t NextSpriteNumber() { return nextSprite++; }
    // A sprite was enabled on an active object, or stopped being (both are safe to repeat).
    void ShowSprite(SpriteRenderer& sprite);
    void HideSprite(SpriteRenderer& sprite);

    // [SECTION] cameras (in the order they were enabled)
    void AddCamera(Camera& camera) { cameras.push_back(&camera); }
    void RemoveCamera(Camera& camera);
    // The first enabled main camera, or null.
    Camera* MainCamera() const;

    // [SECTION] canvases
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The enabled root canvases of the loaded scenes (those under no other canvas), in drawing order:
    // lower SortOrder first, equal orders in hierarchy order. Valid until the next call.
    const std::vector<Canvas*>& RootCanvases();

    // [SECTION] the draw list
    // Fills `list` with what the main camera and the canvases show on a screen of this size (a list
    // without a main camera keeps its last camera view).
    void Build(DrawList& list, PixelSize screen);

private:
    DrawSystem() = default;
    ~DrawSystem() = delete;

    void SortSpritesIfNeeded();
    void FindRootCanvases();

    std::vector<SpriteRenderer*> sprites;
    std::uint64_t nextSprite = 0;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    // Canvases under no other canvas, in hierarchy order, as of `candidatesVersion`.
    std::vector<Canvas*> rootCandidates;
    bool candidatesStale = true;
    std::uint64_t candidatesVersion = 0;
    std::vector<Canvas*> roots;
};

}  // namespace Detail
}  // namespace Engine
