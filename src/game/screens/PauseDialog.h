#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/ToggleButton.h"
#include "platform/engine/Label.h"

// The pause dialog: Continue and Close resume; Home and Retry leave the level. Its music and sound
// switches work as the settings panel's do: they show the saved settings when the dialog opens and
// save each change at once.
class PauseDialog : public Popup {
public:
    CustomButton* continueButton = nullptr;
    CustomButton* closeButton = nullptr;
    CustomButton* homeButton = nullptr;
    CustomButton* restartButton = nullptr;
    ToggleButton* musicButton = nullptr;
    ToggleButton* soundButton = nullptr;
    ToggleButton* vibrationButton = nullptr;
    ToggleButton* motionButton = nullptr;  // on: reduced motion

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
