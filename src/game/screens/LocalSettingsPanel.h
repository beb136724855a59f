#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/ToggleButton.h"
#include "platform/engine/Label.h"

// The local settings: music, sound and super element hints toggles, remembered, and Exit.
class LocalSettingsPanel : public Popup {
public:
    ToggleButton* musicButton = nullptr;
    ToggleButton* soundButton = nullptr;
    ToggleButton* vibrationButton = nullptr;
    ToggleButton* motionButton = nullptr;  // on: reduced motion
    ToggleButton* hintsButton = nullptr;
    CustomButton* exitButton = nullptr;

    void OnMusicClickEvent(bool isOn);
    void OnSoundClickEvent(bool isOn);
    void OnHintsClickEvent(bool isOn);
    void OnExitClickEvent() { Close(); }

protected:
    void Awake() override;
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
