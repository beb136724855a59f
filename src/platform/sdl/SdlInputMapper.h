#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/InputState.h"
#include "platform/engine/MathTypes.h"

union SDL_Event;

namespace Engine {

// Turns SDL input events into the engine's input events, in screen pixels of the drawable (window
// points times the DPI factor). The left mouse button also acts as a touch (MouseTouchId); real touch
// screens report fingers; the mouse events SDL makes up from touches (and the touches from mouse) are
// dropped so nothing counts twice. Key repeats are dropped; the engine sees one KeyDown per press.
class SdlInputMapper {
public:
    // How window coordinates map to drawable pixels, and the drawable size (for normalised fingers).
    void SetScreen(Vec2 pointsToPixels, PixelSize drawable) {
        scale = pointsToPixels;
        screen = drawable;
    }

    // Appends the engine events for one SDL event (none for events that are not input).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Ends every touch still held (the window lost focus, say), as cancelled.
    void CancelAll(std::vector<InputEvent>& out);
    bool AnyTouchHeld() const { return mouseTouchHeld || !fingers.empty(); }

    // The engine key for an SDL key code (layout-aware), Unknown for the rest.
    static Key MapKey(std::int32_t sdlKeycode);

private:
    Vec2 ToPixels(float x, float y) const { return {x * scale.x, y * scale.y}; }
    Vec2 FingerToPixels(float x, float y) const {
        return {x * static_cast<float>(screen.width), y * static_cast<float>(screen.height)};
    }
    std::int64_t FingerIdFor(std::int64_t touchDevice, std::int64_t finger);

    Vec2 scale{1, 1};
    PixelSize screen{1, 1};
    bool mouseTouchHeld = false;
    Vec2 lastMouse;
    // SDL finger (device, id) -> the engine id, never MouseTouchId, stable while the finger is down.
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> fingers;
};

}  // namespace Engine
