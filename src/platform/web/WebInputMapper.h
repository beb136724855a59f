#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/InputState.h"

namespace Engine {

// The browser's pointer and key events as the engine's input: fingers get the smallest free id while
// they are down (the first finger is 0), the mouse is touch MouseTouchId besides its mouse events, as
// on the desktop; keys are read from KeyboardEvent.code.
class WebInputMapper {
public:
    enum class Phase : std::uint8_t { Down, Move, Up, Cancel };

    // Appends the engine's events for one pointer event to `out`. A move of a pointer that is not down
    // (a hovering mouse) is a mouse move only; an up of one that never went down is dropped.
    void Pointer(Phase phase, std::int64_t pointerId, Vec2 position, bool isMouse, int button,
                 std::vector<InputEvent>& out);
    // Cancels every pointer that is down (the page was hidden or lost the focus).
    void CancelAll(std::vector<InputEvent>& out);
    bool AnyTouchHeld() const { return !fingers.empty() || mouseHeld; }

    // The engine's key for a KeyboardEvent.code ("KeyR", "Escape", "Digit1", "F1" ...), else Unknown.
    static Key MapKey(std::string_view code);

private:
    std::map<std::int64_t, std::int64_t> fingers;  // browser pointer id -> finger id
    bool mouseHeld = false;
};

}  // namespace Engine
