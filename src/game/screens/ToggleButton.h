#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

// An on/off switch on a plain button: each click flips it, shows the icon of the state and reports
// the new state. Setting IsOn from code reports nothing.
class ToggleButton : public Engine::Component {
public:
    Engine::Button* button = nullptr;
    Engine::GameObject* onIcon = nullptr;
    Engine::GameObject* offIcon = nullptr;

    Engine::Event<bool>& OnClickEvent() { return onClickEvent; }

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool isOn = false;
    Engine::Event<bool> onClickEvent;
    Engine::ListenerId clickListener = 0;
};
