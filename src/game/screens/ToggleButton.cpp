/*
 * Keeps an on/off value and makes the icons, background and caption match it. A click flips the
 * value through SetIsOn and then reports it; calling SetIsOn directly changes the look without
 * raising the event, so owners can show a saved setting without triggering a save.
 */
#include "game/screens/ToggleButton.h"

#include "platform/engine/CloneMap.h"

void ToggleButton::Awake() {
    if (button) {
        clickListener = button->OnClick().AddListener([this] { OnClick(); });
    }
    SetIsOn(true);
}

void ToggleButton::OnDestroy() {
    if (button && clickListener) {
        button->OnClick().RemoveListener(clickListener);
    }
}

void ToggleButton::OnCloned(const Engine::CloneMap& map) {
    button = map.Remap(button);
    onIcon = map.Remap(onIcon);
    offIcon = map.Remap(offIcon);
    background = map.Remap(background);
    caption = map.Remap(caption);
}

void ToggleButton::SetIsOn(bool value) {
    isOn = value;
    if (onIcon) {
        onIcon->SetActive(value);
    }
    if (offIcon) {
        offIcon->SetActive(!value);
    }
    if (background) {
        const std::string& sprite = value ? onSprite : offSprite;
        // An empty sprite name, like an empty caption below, leaves what is already shown; the
        // caption's tint changes regardless.
        if (!sprite.empty()) {
            background->SetSprite(sprite);
        }
    }
    if (caption) {
        const std::string& text = value ? onCaption : offCaption;
        if (!text.empty()) {
            caption->SetText(text);
        }
        caption->SetTint(value ? onCaptionColor : offCaptionColor);
    }
}

void ToggleButton::OnClick() {
    // Flipped first, so listeners receive the new value and see the button already updated.
    SetIsOn(!isOn);
    onClickEvent.Invoke(isOn);
}
