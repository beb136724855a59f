#pragma once

// Internal: the input part of the engine. Game code reads input through Input and Ui.

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/InputState.h"
#include "platform/engine/Object.h"

namespace Engine {

class Component;
class InputField;

namespace Detail {

// Turns the raw events a backend queued between two frames into the frame's input state (touch
// phases, keys and buttons that went down or up, typed text), then hands presses and clicks to the
// pointer handlers under them. The state is read through Input during the frame.
class InputSystem {
public:
    // What one frame sees.
    struct Frame {
        std::vector<Touch> touches;
        std::bitset<static_cast<size_t>(Key::Count)> keysHeld, keysDown, keysUp;
        bool mouseHeld[3] = {false, false, false};
        bool mouseDown[3] = {false, false, false};
        bool mouseUp[3] = {false, false, false};
        Vec2 mousePosition;
        Vec2 wheel;  // notches turned in this frame
        std::string typedText;
    };

    static InputSystem& Get();

    // Keeps an event for the next frame.
    void Queue(const InputEvent& event) { queued.push_back(event); }
    const Frame& State() const { return frame; }
    // The input phase, at the start of a frame: the queued events become this frame's state.
    void Apply();
    // The pointer phase: presses go to the handler under the touch, clicks to the one pressed.
    void DispatchPointers();
    // Events wait for the next frame, or a finger is on the screen.
    bool Busy() const { return !queued.empty() || !frame.touches.empty(); }
    // Game time of the last frame that saw input.
    double LastInputTime() const { return lastInputTime; }

    // The input field being edited (at most one).
    InputField* Focused() const { return focused.Get(); }
    void SetFocused(InputField* field);

    void Reset();

private:
    InputSystem() = default;
    ~InputSystem() = delete;

    // A touch that went down and up between two frames shows Began first, then Ended.
    struct DeferredEnd {
        std::int64_t id;
        TouchPhase phase;
        Vec2 position;
    };

    std::vector<InputEvent> queued;
    Frame frame;
    std::vector<DeferredEnd> deferredEnds;
    std::map<std::int64_t, Ref<Component>> pressed;
    Ref<InputField> focused;
    double lastInputTime = -1e9;
};

}  // namespace Detail
}  // namespace Engine
