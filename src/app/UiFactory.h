#pragma once

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

class ToggleButton;
class WideLayout;

// Small helpers that build user-interface objects for the scene builders, in reference pixels of the
// 1080 x 1920 canvas (y up from the parent's anchor, as rect transforms take it).
namespace UiFactory {

// The fonts of the game: titles, numbers and buttons; and the fallback body font.
inline constexpr const char* TitleFont = "fonts/Comfortaa-Bold.ttf";

// A root canvas object covering the screen.
Engine::GameObject* Canvas(const std::string& name, int sortOrder);

// An element anchored at a point of its parent (0..1, y up), its pivot at its centre.
Engine::GameObject* Element(const std::string& name, Engine::GameObject* parent, Platform::Vec2 anchor,
                            Platform::Vec2 position, Platform::Vec2 size);
// An element covering its whole parent.
Engine::GameObject* Stretched(const std::string& name, Engine::GameObject* parent);
// An element over the whole window, also the strips beside or above the reference canvas that a
// window of another shape shows (faders must dim those too). Its parent should be a root canvas.
Engine::GameObject* ScreenCover(const std::string& name, Engine::GameObject* parent);

// A full-window picture behind a scene: over the whole window, letterbox strips included, in the
// canvas's shape (cropped, never distorted), following the window's size.
Engine::Image* AddScreenBackground(Engine::GameObject* canvas, const std::string& sprite);

Engine::Image* AddImage(Engine::GameObject* object, const std::string& sprite,
                        Platform::Color tint = Platform::Color::White(), bool raycastTarget = false);
// The panel's picture on the object, drawn so that its corners keep their shape at any size.
Engine::Image* AddPanelImage(Engine::GameObject* object, Platform::Color tint, bool raycastTarget = false);

Engine::Label* AddLabel(Engine::GameObject* object, const std::string& text, float fontSize,
                        Platform::Color color = Platform::Color::White(),
                        Engine::TextAlign align = Engine::TextAlign::Center);

// The game's logo and name, in the one place the loading screen and the menu both show them, so the
// change from one to the other does not move them. Returns the logo's object.
Engine::GameObject* AddLogoAndName(Engine::GameObject* canvas);

// From this canvas width the menu stands sideways (the map at the left, the rest in a column at the
// right whose middle is WideMenuColumn from the canvas's), and so does the loading screen before it.
inline constexpr float WideMenuFrom = 3400;
inline constexpr float WideMenuColumn = 850;
// The logo and the name in a heading as large as the canvas (returned), and the heading's place while
// the menu stands sideways: at the top of its right column, grown a little. The loading screen and
// the menu both place theirs so, so a sideways start does not move the logo either.
Engine::GameObject* AddHeading(Engine::GameObject* canvas);
void WideHeading(WideLayout& layout, Engine::GameObject* heading);

// An on/off switch on a wide button: the state's icon at its left, "<caption> on" or "<caption> off"
// on it, and the button's picture greyed while off. Clicks on the object named `name` flip it.
ToggleButton* Toggle(const std::string& name, Engine::GameObject* parent, Platform::Vec2 position,
                     const char* onIcon, const char* offIcon, const std::string& caption);

// Where an element goes while the canvas is wide: hung from `anchor` of its parent at `position`, grown
// by `scale` with its texts, at `size` (zero: as built).
void WideSpot(WideLayout& layout, Engine::GameObject* object, Platform::Vec2 anchor, Platform::Vec2 position,
              float scale, Platform::Vec2 size = {});
// An element that grows where it is while the canvas is wide (its own component moves it).
void WideGrow(WideLayout& layout, Engine::GameObject* object, float scale);

// A button object of component type T (a push button kind) with a background image and a caption;
// the object is named `name`, which scripts use to click it.
template <typename T>
T* AddButton(const std::string& name, Engine::GameObject* parent, Platform::Vec2 anchor,
             Platform::Vec2 position, Platform::Vec2 size, const std::string& sprite,
             const std::string& caption, float fontSize = 64) {
    Engine::GameObject* object = Element(name, parent, anchor, position, size);
    Engine::Image* image = AddImage(object, sprite, Platform::Color::White(), true);
    T* button = object->AddComponent<T>();
    button->TargetGraphic = image;
    if (!caption.empty()) {
        Engine::GameObject* text = Stretched(name + "Caption", object);
        AddLabel(text, caption, fontSize, Platform::Color{0.18f, 0.13f, 0.27f, 1});
    }
    return button;
}

}  // namespace UiFactory
