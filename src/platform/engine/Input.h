#pragma once

#include <vector>

#include "platform/engine/InputState.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

// The input of the current frame, derived from the events the backend queued before it.
class Input {
public:
    // Fingers on the screen this frame (those lifted this frame included, with phase Ended/Cancelled).
    static int TouchCount();
    // Touch by index 0..TouchCount()-1, in the order the fingers went down.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // The key went down in this frame.
    static bool GetKeyDown(Key key);
    // The key is held.
    static bool GetKey(Key key);
    // The key went up in this frame.
    static bool GetKeyUp(Key key);

    // The mouse button went down / is held / went up in this frame.
    static bool GetMouseButtonDown(MouseButton button = MouseButton::Left);
    static bool GetMouseButton(MouseButton button = MouseButton::Left);
    static bool GetMouseButtonUp(MouseButton button = MouseButton::Left);
    // Last known mouse position in screen pixels.
    static Vec2 MousePosition();
    // The mouse wheel's turn in this frame, in notches (y positive away from the user: scroll up).
    static Vec2 MouseScrollDelta();

    // Text typed in this frame (UTF-8), for a focused input field.
    static const std::string& TypedText();
};

}  // namespace Engine
