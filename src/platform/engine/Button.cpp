/*
 * Turns pointer events into a darkened tint while pressed and an onClick call on a click. Pointer
 * clicks and calls from code share Click, so both obey the same checks. The `pressed` flag pairs
 * each darkening with one restoration.
 */
#include "platform/engine/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

namespace Engine {

namespace {

constexpr float PressedShade = 0.8f;

Color Shaded(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace

// onClick and the pressed state are not copied.
Button::Button(const Button& other)
    : Component(other),
      PointerHandler(other),
      Interactable(other.Interactable),
      AccessibleName(other.AccessibleName),
      TargetGraphic(other.TargetGraphic) {}

bool Button::Click() {
    if (!Interactable || !IsActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    // A second press without a release would darken twice, to 0.64, while the release undoes only
    // one step.
    if (!Interactable || pressed) {
        return;
    }
    pressed = true;
    if (TargetGraphic != nullptr) {
        TargetGraphic->SetTint(PressedTint(TargetGraphic->Tint()));
    }
}

Color Button::PressedTint(Color tint) {
    return Shaded(tint, PressedShade);
}

void Button::OnPointerUp(const PointerEventData&) {
    // Interactable is not checked, so a button switched off during a press still gets its tint
    // back.
    if (!pressed) {
        return;
    }
    pressed = false;
    if (TargetGraphic != nullptr) {
        TargetGraphic->SetTint(Shaded(TargetGraphic->Tint(), 1.0f / PressedShade));
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnCloned(const CloneMap& map) {
    // The copy constructor took the pointer as it was, still naming the original's graphic.
    TargetGraphic = map.Remap(TargetGraphic);
}

void Button::OnDisable() {
    // Ends a press cut short by disabling; otherwise the flag would stay set and block the next
    // OnPointerDown.
    if (pressed) {
        OnPointerUp({});
    }
}

}  // namespace Engine
