/*
 * Gives keys and touch phases a readable name, through a table indexed by the key's value and a
 * switch over the phases. Both fall back to "Unknown", and both return string literals, which the
 * caller must not free.
 */
#include "platform/engine/InputState.h"

#include <array>

namespace Engine {

const char* ToString(Key key) {
    // The names follow the order of Key, so a new key needs its name at the same place here. Too
    // many names do not compile, but too few leave null pointers at the end.
    static constexpr std::array<const char*, static_cast<size_t>(Key::Count)> names = {
        "Unknown", "A",     "B",      "C",    "D",     "E",    "F",    "G",      "H",      "I",
        "J",       "K",     "L",      "M",    "N",     "O",    "P",    "Q",      "R",      "S",
        "T",       "U",     "V",      "W",    "X",     "Y",    "Z",    "Num0",   "Num1",   "Num2",
        "Num3",    "Num4",  "Num5",   "Num6", "Num7",  "Num8", "Num9", "Escape", "Return", "Backspace",
        "Tab",     "Space", "Delete", "Left", "Right", "Up",   "Down", "F1",     "F2",     "F3",
        "F4",      "F5",    "F6",     "F7",   "F8",    "F9",   "F10",  "F11",    "F12"};
    const auto index = static_cast<size_t>(key);
    // Key::Count equals the table's size and so gives "Unknown".
    return index < names.size() ? names[index] : "Unknown";
}

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

}  // namespace Engine
