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
}

void ToggleButton::SetIsOn(bool value) {
    isOn = value;
    if (onIcon) {
        onIcon->SetActive(value);
    }
    if (offIcon) {
        offIcon->SetActive(!value);
    }
}

void ToggleButton::OnClick() {
    SetIsOn(!isOn);
    onClickEvent.Invoke(isOn);
}
