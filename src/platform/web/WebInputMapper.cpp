/*
 * Translates the page's pointer reports into engine input events and its key codes into engine
 * keys. A mouse produces mouse events and, while its main button is held, a touch under
 * MouseTouchId as well; a finger produces touches alone. The finger table and mouseHeld carry over
 * between calls, so that a touch is opened once and closed once, by an up, a cancel or CancelAll.
 * MapKey uses none of this state.
 */
#include "platform/web/WebInputMapper.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// Any other number, such as the -1 browsers report for a move, falls to Left.
MouseButton ToMouseButton(int button) {
    // DOM buttons: 0 main, 1 middle (wheel), 2 secondary.
    return button == 2 ? MouseButton::Right : (button == 1 ? MouseButton::Middle : MouseButton::Left);
}

}  // namespace

void WebInputMapper::Pointer(Phase phase, std::int64_t pointerId, Vec2 position, bool isMouse, int button,
                             std::vector<InputEvent>& out) {
    if (isMouse) {
        const MouseButton which = ToMouseButton(button);
        // Only the main button is a touch; the others are mouse events alone.
        const bool touch = which == MouseButton::Left;
        switch (phase) {
            case Phase::Down:
                // The move goes first, so the press arrives after the position it belongs to.
                out.push_back(InputEvent::MouseMove(position));
                out.push_back(InputEvent::MouseDown(which, position));
                // A second down without an up between them repeats the mouse event but opens no
                // second touch.
                if (touch && !mouseHeld) {
                    mouseHeld = true;
                    out.push_back(InputEvent::TouchDown(MouseTouchId, position));
                }
                return;
            case Phase::Move:
                out.push_back(InputEvent::MouseMove(position));
                // mouseHeld decides here and not the button, since a move does not say which
                // button is held.
                if (mouseHeld) {
                    out.push_back(InputEvent::TouchMove(MouseTouchId, position));
                }
                return;
            case Phase::Up:
                out.push_back(InputEvent::MouseUp(which, position));
                // Releasing another button during a drag leaves the touch open.
                if (touch && mouseHeld) {
                    mouseHeld = false;
                    out.push_back(InputEvent::TouchUp(MouseTouchId, position));
                }
                return;
            case Phase::Cancel:
                if (mouseHeld) {
                    mouseHeld = false;
                    out.push_back(InputEvent::TouchCancel(MouseTouchId));
                }
                return;
        }
        // Reached only by a phase outside the four cases; a mouse never gets into the finger
        // table.
        return;
    }

    auto found = fingers.find(pointerId);
    if (phase == Phase::Down) {
        if (found != fingers.end()) {
            return;  // already down: the browser repeats nothing, but a lost up must not make two
        }
        // The smallest id not in use, as phones number their fingers.
        auto taken = [this](std::int64_t candidate) {
            for (const auto& entry : fingers) {
                if (entry.second == candidate) {
                    return true;
                }
            }
            return false;
        };
        // With ids 0, 1 and 2 down, lifting 1 makes the next finger 1 again. The search ends at
        // the number of fingers down at the latest.
        std::int64_t id = 0;
        while (taken(id)) {
            ++id;
        }
        fingers.emplace(pointerId, id);
        out.push_back(InputEvent::TouchDown(id, position));
        return;
    }
    // Moves and ups of a finger that is not down are dropped, such as those still coming after
    // CancelAll.
    if (found == fingers.end()) {
        return;
    }
    // Copied out because the erase below invalidates the iterator, and the last event still needs
    // the id.
    const std::int64_t id = found->second;
    if (phase == Phase::Move) {
        out.push_back(InputEvent::TouchMove(id, position));
        return;
    }
    fingers.erase(found);
    out.push_back(phase == Phase::Up ? InputEvent::TouchUp(id, position) : InputEvent::TouchCancel(id));
}

// Closes every open touch and forgets it, so a late up cannot close it twice. With nothing held it
// adds nothing.
void WebInputMapper::CancelAll(std::vector<InputEvent>& out) {
    for (const auto& entry : fingers) {
        out.push_back(InputEvent::TouchCancel(entry.second));
    }
    fingers.clear();
    if (mouseHeld) {
        mouseHeld = false;
        out.push_back(InputEvent::TouchCancel(MouseTouchId));
    }
}

// The offsets rely on Key listing A to Z, Num0 to Num9 and F1 to F12 without gaps: "KeyC" is
// Key::A plus 2. A code that matches nothing gives Key::Unknown.
Key WebInputMapper::MapKey(std::string_view code) {
    auto offset = [](Key first, char c, char from) {
        return static_cast<Key>(static_cast<int>(first) + (c - from));
    };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return offset(Key::A, code[3], 'A');
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return offset(Key::Num0, code[5], '0');
    }
    // The keypad's digits give the same keys as the top row.
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9') {
        return offset(Key::Num0, code[6], '0');
    }
    // "F5" gives F1 plus 4, while "F0" and "F13" are Unknown. The length check keeps the number to
    // two digits.
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
        int number = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') {
                return Key::Unknown;
            }
            number = number * 10 + (c - '0');
        }
        return number >= 1 && number <= 12 ? static_cast<Key>(static_cast<int>(Key::F1) + number - 1)
                                           : Key::Unknown;
    }
    static constexpr std::array<std::pair<std::string_view, Key>, 11> named{{
        {"Escape", Key::Escape},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"Space", Key::Space},
        {"Delete", Key::Delete},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
    }};
    for (const auto& [name, key] : named) {
        if (code == name) {
            return key;
        }
    }
    return Key::Unknown;
}

}  // namespace Engine
