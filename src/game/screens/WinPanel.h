#pragma once

#include "game/screens/CustomButton.h"
#include "game/screens/Popup.h"
#include "game/screens/SceneNavigation.h"
#include "platform/engine/Label.h"

// The end-of-level panel of a won level: the level just won, Home and Next.
class WinPanel : public Popup {
public:
    Engine::Label* level = nullptr;
    CustomButton* homeButton = nullptr;
    CustomButton* nextButton = nullptr;

    void OnHomeClicked() { LoadMainMenu(); }
    void OnNextClicked() { ReloadActiveScene(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
