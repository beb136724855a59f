#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/MathTypes.h"

namespace Engine {

// Keys the game and its developer tools read. Backends map their own key codes onto these and drop
// the rest (Unknown).
enum class Key : std::uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    Delete,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

const char* ToString(Key key);

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// The phase of a touch as seen by one frame: Began in the frame of first contact, Moved or Stationary
// while held, Ended or Cancelled in the frame it was lifted (after which it is gone).
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

const char* ToString(TouchPhase phase);

// One finger on the screen during the current frame.
struct Touch {
    std::int64_t FingerId = 0;  // stable while the finger stays down
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;       // screen pixels, origin top-left, y down
    Vec2 DeltaPosition;  // movement since the previous frame, in pixels
};

// A raw input event as a backend reports it. Events queued between two frames are applied, in order,
// at the start of the next frame; the engine derives touch phases and "went down this frame" from them.
enum class InputEventType : std::uint8_t {
    TouchDown,    // PointerId, Position
    TouchMove,    // PointerId, Position
    TouchUp,      // PointerId, Position
    TouchCancel,  // PointerId
    MouseDown,    // Button, Position
    MouseUp,      // Button, Position
    MouseMove,    // Position
    KeyDown,      // KeyCode (repeats from a held key are not sent)
    KeyUp,        // KeyCode
    Text,         // Text: UTF-8 typed text for a focused input field
    MouseWheel    // Position: the wheel's turn in notches (x right, y away from the user)
};

struct InputEvent {
    InputEventType Type = InputEventType::TouchDown;
    std::int64_t PointerId = 0;
    Vec2 Position;
    MouseButton Button = MouseButton::Left;
    Key KeyCode = Key::Unknown;
    std::string Text;

    static InputEvent TouchDown(std::int64_t id, Vec2 p) {
        return {InputEventType::TouchDown, id, p, {}, {}, {}};
    }
    static InputEvent TouchMove(std::int64_t id, Vec2 p) {
        return {InputEventType::TouchMove, id, p, {}, {}, {}};
    }
    static InputEvent TouchUp(std::int64_t id, Vec2 p) {
        return {InputEventType::TouchUp, id, p, {}, {}, {}};
    }
    static InputEvent TouchCancel(std::int64_t id) {
        return {InputEventType::TouchCancel, id, {}, {}, {}, {}};
    }
    static InputEvent MouseDown(MouseButton b, Vec2 p) {
        return {InputEventType::MouseDown, 0, p, b, {}, {}};
    }
    static InputEvent MouseUp(MouseButton b, Vec2 p) { return {InputEventType::MouseUp, 0, p, b, {}, {}}; }
    static InputEvent MouseMove(Vec2 p) { return {InputEventType::MouseMove, 0, p, {}, {}, {}}; }
    static InputEvent KeyDown(Key k) { return {InputEventType::KeyDown, 0, {}, {}, k, {}}; }
    static InputEvent KeyUp(Key k) { return {InputEventType::KeyUp, 0, {}, {}, k, {}}; }
    static InputEvent MouseWheel(Vec2 notches) {
        return {InputEventType::MouseWheel, 0, notches, {}, {}, {}};
    }
    static InputEvent TypedText(std::string text) {
        return {InputEventType::Text, 0, {}, {}, {}, std::move(text)};
    }
};

// The pointer id a desktop backend uses when it reports the left mouse button as a touch.
inline constexpr std::int64_t MouseTouchId = -1;

}  // namespace Engine
