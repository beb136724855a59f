/*
 * Translates one SDL event at a time into engine events appended to the caller's list. Between
 * calls it remembers whether the left button is held as a touch and which fingers are down, so
 * moves and releases are reported as touches only for a touch that was started. CancelAll ends
 * whatever is held and resets that state. SetScreen has to supply the real scale and drawable size
 * before positions mean pixels, since both start at 1 by 1.
 */
#include "platform/sdl/SdlInputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

namespace {

// For other buttons it returns false and leaves `out` untouched; the caller then drops the event.
bool MapButton(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

Key SdlInputMapper::MapKey(std::int32_t code) {
    // The range mappings need letters, digits and function keys to be consecutive both in SDL and
    // in Key: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2. Reordering those parts of Key
    // would break this without a compile error.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        // The keypad's Enter is reported as Return, so the engine cannot tell the two apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// Returns the id a finger already has, or assigns one. With ids 0 and 1 down, lifting 0 frees it,
// and the next finger gets 0 again while the other keeps 1.
std::int64_t SdlInputMapper::FingerIdFor(std::int64_t touchDevice, std::int64_t finger) {
    const auto key = std::make_pair(touchDevice, finger);
    auto found = fingers.find(key);
    if (found != fingers.end()) {
        return found->second;
    }
    // The smallest id not in use, as phones number their fingers.
    std::int64_t id = 0;
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers.emplace(key, id);
    return id;
}

void SdlInputMapper::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button = MouseButton::Left;
            // Buttons MapButton does not know are dropped here as well.
            if (event.button.which == SDL_TOUCH_MOUSEID || !MapButton(event.button.button, button)) {
                return;  // made up from a touch, which comes as finger events anyway
            }
            const Vec2 at = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            lastMouse = at;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // The move goes first so the pointer is already at the click's position, even if no
            // motion event came before it.
            out.push_back(InputEvent::MouseMove(at));
            out.push_back(down ? InputEvent::MouseDown(button, at) : InputEvent::MouseUp(button, at));
            // Touch events are sent only when the held state changes. After CancelAll has cleared
            // it, a late button release still gives MouseUp but no second end for the touch.
            if (button == MouseButton::Left && down != mouseTouchHeld) {
                out.push_back(down ? InputEvent::TouchDown(MouseTouchId, at)
                                   : InputEvent::TouchUp(MouseTouchId, at));
                mouseTouchHeld = down;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // SDL reports reversed signs when the direction is flipped, so a flipped -1.5 becomes
            // 1.5 again.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back(InputEvent::MouseWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const Vec2 at = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            lastMouse = at;
            out.push_back(InputEvent::MouseMove(at));
            // Hovering without the button moves only the mouse, not a touch.
            if (mouseTouchHeld) {
                out.push_back(InputEvent::TouchMove(MouseTouchId, at));
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return;  // made up from the mouse, which already acts as a touch
            }
            // A finger id is only used together with its device, so equal ids from two touch
            // devices stay separate.
            const auto key = std::make_pair(static_cast<std::int64_t>(event.tfinger.touchId),
                                            static_cast<std::int64_t>(event.tfinger.fingerId));
            // Finger positions arrive as fractions of the window: (0.5, 0.25) on a 1080 by 1920
            // drawable is (540, 480).
            const Vec2 at = FingerToPixels(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                // A repeated down for a finger already held is ignored, so its touch does not
                // start twice.
                if (fingers.count(key) == 0) {
                    out.push_back(InputEvent::TouchDown(FingerIdFor(key.first, key.second), at));
                }
                return;
            }
            auto found = fingers.find(key);
            if (found == fingers.end()) {
                return;  // a finger that went down before the window had focus
            }
            if (event.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::TouchMove(found->second, at));
            } else {
                out.push_back(InputEvent::TouchUp(found->second, at));
                // The id must be read for TouchUp before this erase, which frees it for the next
                // finger.
                fingers.erase(found);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                return;
            }
            const Key key = MapKey(event.key.keysym.sym);
            if (key != Key::Unknown) {
                out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            }
            return;
        }
        // Typed text arrives separately from key presses, so one press of a letter can give both
        // KeyDown and TypedText.
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::TypedText(event.text.text));
            return;
        default:
            return;
    }
}

void SdlInputMapper::CancelAll(std::vector<InputEvent>& out) {
    if (mouseTouchHeld) {
        out.push_back(InputEvent::TouchCancel(MouseTouchId));
        // The button's real release may go to another window, so the mouse button is let go here
        // too, at the last known position.
        out.push_back(InputEvent::MouseUp(MouseButton::Left, lastMouse));
        mouseTouchHeld = false;
    }
    for (const auto& [key, id] : fingers) {
        out.push_back(InputEvent::TouchCancel(id));
    }
    // With the map empty, later motion or up events of these fingers find no entry and are ignored
    // until they go down again.
    fingers.clear();
}

}  // namespace Engine
