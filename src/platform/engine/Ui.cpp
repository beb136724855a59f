/*
 * Answers questions about the interface on screen by combining the engine's list of buttons with
 * the hit tests of the layout code. A button counts as reachable when a press at its middle would
 * land on it; the listing and the click by object id share that test, so a click checks again what
 * an earlier listing said. The key hashes drawn records and button states without running a hit
 * test.
 */
#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiLayout.h"

namespace Engine {

std::vector<Graphic*> Ui::RaycastAll(Vec2 screen) {
    return Detail::RaycastUi(screen);
}

bool Ui::IsPointerOverUi(Vec2 screen) {
    return !Detail::RaycastUi(screen).empty();
}

Button* Ui::FindButton(std::string_view name) {
    const std::vector<Button*> buttons = FindObjectsOfType<Button>();
    // Two passes, so an object name wins over a caption: while some button's object is named
    // "Play", no label reading "Play" is looked at.
    for (Button* button : buttons) {
        if (button->Owner().Name() == name) {
            return button;
        }
    }
    for (Button* button : buttons) {
        for (Label* label : button->Owner().GetComponentsInChildren<Label>()) {
            if (label->Text() == name) {
                return button;
            }
        }
    }
    return nullptr;
}

bool Ui::ClickButton(std::string_view name) {
    Button* button = FindButton(name);
    // No hit test is made here, so unlike ClickReachable() this does not notice a popup covering
    // the button; whether the press counts is left to Click().
    return button != nullptr && button->Click();
}

namespace {

// The button's screen rectangle when a tap at its middle would press it.
bool Reachable(const Button& button, Rect& screenArea) {
    if (!button.Interactable || !button.IsActiveAndEnabled()) {
        return false;
    }
    Rect area;
    const Canvas* canvas = nullptr;
    if (!Detail::ComputeCanvasRect(button.Owner(), area, &canvas) || canvas == nullptr || area.width <= 0 ||
        area.height <= 0) {
        return false;
    }
    // Two opposite corners are enough, because the canvas rectangle is not rotated: a comes from
    // its top-left corner, b from its bottom-right one.
    const Vec2 a = canvas->CanvasToScreen({area.x, area.y});
    const Vec2 b = canvas->CanvasToScreen({area.x + area.width, area.y + area.height});
    screenArea = {a.x, a.y, b.x - a.x, b.y - a.y};
    const Vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // The hit test names the one component that would get the press. Another handler on top, or a
    // covering graphic that has no handler and so blocks, makes the comparison fail.
    return Detail::FindPointerTarget(middle) == static_cast<const Component*>(&button);
}

// An explicit AccessibleName wins, then the first label that is active and not empty, then the
// object's name. Inactive labels are skipped because the player does not see their text.
std::string NameOf(const Button& button) {
    if (!button.AccessibleName.empty()) {
        return button.AccessibleName;
    }
    for (Label* label : button.Owner().GetComponentsInChildren<Label>()) {
        if (!label->Text().empty() && label->IsActiveAndEnabled()) {
            return label->Text();
        }
    }
    return button.Owner().Name();
}

}  // namespace

std::vector<ReachableButton> Ui::ReachableButtons() {
    std::vector<ReachableButton> found;
    // The engine's list of buttons, not a walk of the whole scene (a busy board is thousands of objects).
    ForEachComponentOfType<Button>([&found](const Button* button) {
        Rect area;
        if (Reachable(*button, area)) {
            found.push_back({button->Owner().Id(), NameOf(*button), area});
        }
        return true;
    });
    // The same order for buttons in the same place, whatever order the engine keeps them in.
    std::sort(found.begin(), found.end(),
              [](const ReachableButton& a, const ReachableButton& b) { return a.Object < b.Object; });
    // Reading order: top to bottom by their middles; buttons whose middles are within a quarter of the
    // row's first one's height make a row, read left to right.
    auto middle = [](const ReachableButton& b) { return b.Area.y + b.Area.height * 0.5f; };
    // Stable, so buttons with equal middles keep the id order from the sort above.
    std::stable_sort(
        found.begin(), found.end(),
        [&middle](const ReachableButton& a, const ReachableButton& b) { return middle(a) < middle(b); });
    for (auto row = found.begin(); row != found.end();) {
        // With a first button whose middle is at 100 and whose height is 80, the limit is 120: a
        // middle at 118 joins the row, one at 121 starts the next. The limit stays tied to the
        // first button, so a slowly descending staircase does not merge into one row.
        const float limit = middle(*row) + row->Area.height * 0.25f;
        // The list is sorted by middle, so the first button past the limit ends the row. The row's
        // own first button is within the limit while its height is not negative, so the loop moves
        // forward each time.
        auto end =
            std::find_if(row, found.end(), [&](const ReachableButton& b) { return middle(b) > limit; });
        std::stable_sort(
            row, end, [](const ReachableButton& a, const ReachableButton& b) { return a.Area.x < b.Area.x; });
        row = end;
    }
    return found;
}

namespace {

// FNV-1a over the bytes of what is mixed in.
struct KeyHash {
    std::uint64_t value = 14695981039346656037ull;

    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& item) {
        // Hashes the raw bytes, so T should be a plain value without padding; the calls below pass
        // single fields, not whole structs. Equal values with different bytes, such as 0.0 and
        // -0.0, merely give a different key.
        Bytes(&item, sizeof item);
    }
    void Add(const std::string& text) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // would otherwise feed the same bytes as "a" then "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
};

}  // namespace

std::uint64_t Ui::ReachabilityKey(const DrawList& drawn) {
    KeyHash key;
    key.Add(drawn.Screen.width);
    key.Add(drawn.Screen.height);
    key.Add(drawn.Canvas.Scale);
    key.Add(drawn.Canvas.Offset.x);
    key.Add(drawn.Canvas.Offset.y);
    // The hash depends on order, so two graphics that swap places in the drawing order change the
    // key as well; that matters because one may now cover the other.
    for (const UiDraw& element : drawn.Ui) {
        key.Add(element.Object);
        key.Add(element.Area.x);
        key.Add(element.Area.y);
        key.Add(element.Area.width);
        key.Add(element.Area.height);
        key.Add(element.Tint.a);
        key.Add(element.RaycastTarget);
        key.Add(element.Text);
    }
    ForEachComponentOfType<Button>([&key](const Button* button) {
        // Buttons are hashed on their own because the fields taken from the drawn elements do not
        // tell whether a button is interactable or what its AccessibleName is.
        key.Add(button->Owner().Id());
        key.Add(button->Interactable && button->IsActiveAndEnabled());
        key.Add(button->AccessibleName);
        return true;
    });
    return key.value;
}

bool Ui::ClickReachable(ObjectId object) {
    for (Button* button : FindObjectsOfType<Button>()) {
        Rect area;
        // The id is compared first, so the costlier hit test runs only for a button on the wanted
        // object.
        if (button->Owner().Id() == object && Reachable(*button, area)) {
            return button->Click();
        }
    }
    return false;
}

InputField* Ui::FindInputField(std::string_view name) {
    for (InputField* field : FindObjectsOfType<InputField>()) {
        if (field->Owner().Name() == name) {
            return field;
        }
    }
    return nullptr;
}

InputField* Ui::FocusedInputField() {
    return Detail::InputSystem::Get().Focused();
}

}  // namespace Engine
