#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerHandler.h"

namespace Engine {

class Graphic;

// A push button: a press and release on its graphic (or a child's) runs its click listeners. Listeners
// are not copied with the button: whoever adds them adds them to each copy.
class Button : public Component, public PointerHandler {
public:
    Button() = default;
    Button(const Button& other);

    bool Interactable = true;
    // What a screen reader calls the button; empty: its caption, else its object's name.
    std::string AccessibleName;
    // Tinted a little darker while pressed; optional.
    Graphic* TargetGraphic = nullptr;

    Event<>& OnClick() { return onClick; }
    // The target graphic's tint while pressed.
    static Color PressedTint(Color tint);
    // Runs the click listeners when the button is interactable, enabled and active; true when it did.
    bool Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;

private:
    Event<> onClick;
    bool pressed = false;
};

}  // namespace Engine
