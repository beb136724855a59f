/*
 * Builds the game's user interface as trees of engine objects: each element gets a RectTransform,
 * then pictures, labels or button behaviour are added as further components. Element and Stretched
 * are the two ways to place something, at a point or over the whole parent, and the larger helpers
 * are composed from them and the Add functions. No state is kept here; callers hold the returned
 * pointers. The wide-layout helpers only append entries to a WideLayout the caller owns, so the
 * object needs its RectTransform before it is registered.
 */
#include "app/UiFactory.h"

#include <algorithm>

#include "app/Art.h"
#include "game/screens/CustomButton.h"
#include "game/screens/ScreenFill.h"
#include "game/screens/ToggleButton.h"
#include "game/screens/WideLayout.h"

namespace UiFactory {

Engine::GameObject* Canvas(const std::string& name, int sortOrder) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SortOrder = sortOrder;
    object->AddComponent<Engine::RectTransform>()->Stretch();
    return object;
}

Engine::GameObject* Element(const std::string& name, Engine::GameObject* parent, Platform::Vec2 anchor,
                            Platform::Vec2 position, Platform::Vec2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // Equal anchors make SizeDelta the element's own size rather than an addition to its parent's.
    // With anchor {0.5, 0}, position {0, 170} and height 150, the box spans 95 to 245 above the
    // parent's bottom edge.
    rect->AnchorMin = anchor;
    rect->AnchorMax = anchor;
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = position;
    rect->SizeDelta = size;
    return object;
}

Engine::GameObject* Stretched(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->AddComponent<Engine::RectTransform>()->Stretch();
    return object;
}

Engine::GameObject* ScreenCover(const std::string& name, Engine::GameObject* parent) {
    // Children lie in the canvas's safe area; twenty canvas sizes on every side cover the window's
    // edges beyond it whatever its shape.
    constexpr float Margin = 20;
    Engine::GameObject* object = Stretched(name, parent);
    // On stretched anchors this is added to the parent's size, half to each side: 43200 across
    // gives 21600, or 20 times 1080, at the left and at the right.
    object->GetComponent<Engine::RectTransform>()->SizeDelta = {1080 * 2 * Margin, 1920 * 2 * Margin};
    return object;
}

Engine::Image* AddScreenBackground(Engine::GameObject* canvas, const std::string& sprite) {
    Engine::GameObject* object = Stretched("Background", canvas);
    object->AddComponent<ScreenFill>();
    return AddImage(object, sprite);
}

Engine::Image* AddImage(Engine::GameObject* object, const std::string& sprite, Platform::Color tint,
                        bool raycastTarget) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetTint(tint);
    // Off by default, so decoration does not take clicks meant for what lies under it; AddButton
    // passes true for its own picture.
    image->RaycastTarget = raycastTarget;
    return image;
}

Engine::Image* AddPanelImage(Engine::GameObject* object, Platform::Color tint, bool raycastTarget) {
    Engine::Image* image = AddImage(object, Art::Panel, tint, raycastTarget);
    image->SetSlice(Art::PanelSlice);
    return image;
}

Engine::Label* AddLabel(Engine::GameObject* object, const std::string& text, float fontSize,
                        Platform::Color color, Engine::TextAlign align) {
    auto* label = object->AddComponent<Engine::Label>();
    label->SetText(text);
    label->FontSize = fontSize;
    label->SetTint(color);
    label->Align = align;
    label->Font = TitleFont;
    return label;
}

Engine::GameObject* AddLogoAndName(Engine::GameObject* canvas) {
    Engine::GameObject* logo = Element("Logo", canvas, {0.5f, 0.5f}, {0, 520}, {760, 380});
    AddImage(logo, Art::Logo);
    AddLabel(Element("Title", canvas, {0.5f, 0.5f}, {0, 260}, {900, 150}), "Tumbletap", 130,
             Platform::Color{0.18f, 0.13f, 0.27f, 1});
    return logo;
}

Engine::GameObject* AddHeading(Engine::GameObject* canvas) {
    // The logo and the name hang from one parent, so moving or scaling the heading keeps them
    // together.
    Engine::GameObject* heading = Stretched("Heading", canvas);
    AddLogoAndName(heading);
    return heading;
}

void WideHeading(WideLayout& layout, Engine::GameObject* heading) {
    // The heading was built stretched and has no fixed size of its own, so the spot names one: the
    // reference canvas. Its middle goes 850 + 60 = 910 right of the canvas's.
    WideSpot(layout, heading, {0.5f, 0.5f}, {WideMenuColumn + 60, -180}, 1.1f, {1080, 1920});
}

void WideSpot(WideLayout& layout, Engine::GameObject* object, Platform::Vec2 anchor, Platform::Vec2 position,
              float scale, Platform::Vec2 size) {
    // A null object is skipped, so callers may pass an optional element unchecked.
    if (object) {
        layout.spots.push_back(
            {object->GetComponent<Engine::RectTransform>(), anchor, position, size, scale});
    }
}

void WideGrow(WideLayout& layout, Engine::GameObject* object, float scale) {
    if (object) {
        // The final false, which WideSpot leaves at its default, marks the empty anchor, position
        // and size as no place to move to; only the scale counts.
        layout.spots.push_back({object->GetComponent<Engine::RectTransform>(), {}, {}, {}, scale, false});
    }
}

ToggleButton* Toggle(const std::string& name, Engine::GameObject* parent, Platform::Vec2 position,
                     const char* onIcon, const char* offIcon, const std::string& caption) {
    // The empty caption keeps AddButton from adding a centred label, which would lie under the
    // toggle's own.
    auto* button = UiFactory::AddButton<CustomButton>(name, parent, {0.5f, 0.5f}, position, {600, 150},
                                                      Art::ButtonWide, "");
    // Both icons share one place, 45 to 155 from the button's left edge; the caption's box begins
    // at 160.
    Engine::GameObject* on = UiFactory::Element("On", &button->Owner(), {0, 0.5f}, {100, 0}, {110, 110});
    UiFactory::AddImage(on, onIcon);
    Engine::GameObject* off = UiFactory::Element("Off", &button->Owner(), {0, 0.5f}, {100, 0}, {110, 110});
    UiFactory::AddImage(off, offIcon);
    // The caption's box starts just clear of the icon; a long caption ("Vibration off") gets a smaller
    // size so it stays in its box (a character of the font is about 0.55 of its size wide).
    constexpr float CaptionWidth = 380;
    // The 4 is for " off", the longer of the two endings, so the size fits both states and does
    // not change on a flip.
    const float longest = static_cast<float>(caption.size() + 4);
    // "Vibration" gives 13 characters and 380 / 7.15, about 53; "Sound" gives 9 and about 77,
    // which is capped at 64.
    const float fontSize = std::min(64.0f, CaptionWidth / (0.55f * longest));
    auto* label = UiFactory::AddLabel(
        UiFactory::Element("Caption", &button->Owner(), {0.5f, 0.5f}, {60, 0}, {400, 100}), caption, fontSize,
        Platform::Color{0.18f, 0.13f, 0.27f, 1});
    auto* toggle = button->Owner().AddComponent<ToggleButton>();
    toggle->button = button;
    toggle->onIcon = on;
    toggle->offIcon = off;
    // The state shows on the whole button: its picture and its words, besides the icon.
    toggle->background = dynamic_cast<Engine::Image*>(button->TargetGraphic);
    toggle->onSprite = Art::ButtonWide;
    toggle->offSprite = Art::ButtonWideOff;
    toggle->caption = label;
    // The label starts with the bare caption; these two full texts are handed over for
    // ToggleButton to show by state.
    toggle->onCaption = caption + " on";
    toggle->offCaption = caption + " off";
    return toggle;
}

}  // namespace UiFactory
