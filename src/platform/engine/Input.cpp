/*
 * Answers questions about the current frame by looking straight into the state that InputSystem
 * holds, keeping nothing of its own. The answers change when that state does, which happens in
 * InputSystem's Apply and Reset.
 */
#include "platform/engine/Input.h"

#include "platform/engine/InputSystem.h"

namespace Engine {

namespace {

const Detail::InputSystem::Frame& State() {
    return Detail::InputSystem::Get().State();
}

// Count marks the end of the enum and lies one past the last bit of the key sets, where test would
// throw.
bool ValidKey(Key key) {
    return key != Key::Unknown && key < Key::Count;
}

size_t ButtonIndex(MouseButton button) {
    return static_cast<size_t>(button);
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        // An index out of range gives a default Touch, whose phase reads Began, so check
        // TouchCount first.
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

// This refers to the live list, which the next Apply changes in place; copy what must last longer.
const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && State().keysDown.test(static_cast<size_t>(key));
}

// A key tapped between two frames shows as down and up in the same frame, but not as held.
bool Input::GetKey(Key key) {
    return ValidKey(key) && State().keysHeld.test(static_cast<size_t>(key));
}

bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && State().keysUp.test(static_cast<size_t>(key));
}

bool Input::GetMouseButtonDown(MouseButton button) {
    return State().mouseDown[ButtonIndex(button)];
}

bool Input::GetMouseButton(MouseButton button) {
    return State().mouseHeld[ButtonIndex(button)];
}

bool Input::GetMouseButtonUp(MouseButton button) {
    return State().mouseUp[ButtonIndex(button)];
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

Vec2 Input::MouseScrollDelta() {
    return State().wheel;
}

const std::string& Input::TypedText() {
    return State().typedText;
}

}  // namespace Engine
