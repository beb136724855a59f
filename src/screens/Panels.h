#pragma once

#include "platform/engine/Label.h"
#include "screens/CustomButton.h"
#include "screens/Popup.h"
#include "screens/ToggleButton.h"

// Loads the main menu, or reloads the game scene where the build has no menu scene.
void LoadMainMenu();
// Loads the active scene again by its index.
void ReloadActiveScene();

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

// The end-of-level panel of a lost level: the level, Home and Restart.
class LosePanel : public Popup {
public:
    Engine::Label* level = nullptr;
    CustomButton* homeButton = nullptr;
    CustomButton* restartButton = nullptr;

    void OnHomeClicked() { LoadMainMenu(); }
    void OnRestartClicked() { ReloadActiveScene(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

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

// The sound settings: music and sound toggles, remembered, and Exit.
class LocalSettingsPanel : public Popup {
public:
    ToggleButton* musicButton = nullptr;
    ToggleButton* soundButton = nullptr;
    CustomButton* exitButton = nullptr;

    void OnMusicClickEvent(bool isOn);
    void OnSoundClickEvent(bool isOn);
    void OnExitClickEvent() { Close(); }

protected:
    void Awake() override;
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;
};
