#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "platform/engine/Label.h"

// The pause dialog: Continue and Close resume; Home and Restart leave the level.
class PauseDialog : public Popup {
public:
    CustomButton* continueButton = nullptr;
    CustomButton* closeButton = nullptr;
    CustomButton* homeButton = nullptr;
    CustomButton* restartButton = nullptr;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
