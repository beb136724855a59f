#pragma once

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

// An on/off switch on a plain button: each click flips it, shows the state and reports the new
// state. Setting IsOn from code reports nothing. The state shows on the whole control: the icon of
// the state, the button's picture and the caption's words and colour (each part optional).
class ToggleButton : public Engine::Component {
public:
    Engine::Button* button = nullptr;
    Engine::GameObject* onIcon = nullptr;
    Engine::GameObject* offIcon = nullptr;
    Engine::Image* background = nullptr;
    Engine::Label* caption = nullptr;
    std::string onCaption;
    std::string offCaption;
    std::string onSprite;
    std::string offSprite;
    Platform::Color onCaptionColor{0.18f, 0.13f, 0.27f, 1};
    Platform::Color offCaptionColor{0.36f, 0.36f, 0.40f, 1};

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
