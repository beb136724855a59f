#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

class Button;
struct DrawList;
class Graphic;
class InputField;

// A button a player can press now, for a layer that offers the buttons to a keyboard or a screen reader.
struct ReachableButton {
    ObjectId Object = 0;
    std::string Name;  // what its caption says, else its object's name ("Pause", "Close")
    Rect Area;         // screen pixels, y down
};

// User-interface queries: hit tests and controls by name (for scripts and tests).
class Ui {
public:
    // The raycast-target graphics under a screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vec2 screen);
    // True when a raycast-target graphic lies under the point.
    static bool IsPointerOverUi(Vec2 screen);
    // The first active button whose object has this name, or whose label child shows this text.
    static Button* FindButton(std::string_view name);
    // Clicks that button as a player would (listeners run now); false when none is clickable.
    static bool ClickButton(std::string_view name);
    // The buttons a tap could press now: active, interactable and top-most at their middle (so a popup's
    // fader hides what lies under it), top to bottom, then left to right.
    static std::vector<ReachableButton> ReachableButtons();
    // A number that changes whenever ReachableButtons() may answer differently after the frame `drawn`:
    // from the frame's interface records (place, colour, text, what takes taps), its canvas and every
    // button's state (active, interactable, name). Costs a pass over what is drawn, not the hit tests.
    static std::uint64_t ReachabilityKey(const DrawList& drawn);
    // Clicks the button on this object when it is still reachable; false when it is not.
    static bool ClickReachable(ObjectId object);
    // The first active input field whose object has this name.
    static InputField* FindInputField(std::string_view name);
    // The input field being edited, or null.
    static InputField* FocusedInputField();
};

}  // namespace Engine
