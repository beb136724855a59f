#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

class Button;
class Graphic;
class InputField;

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
    // The first active input field whose object has this name.
    static InputField* FindInputField(std::string_view name);
    // The input field being edited, or null.
    static InputField* FocusedInputField();
};

}  // namespace Engine
