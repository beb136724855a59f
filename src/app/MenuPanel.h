#pragma once

#include "game/screens/CustomButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"

class SceneLoader;
class PopupHandler;

// The main menu: the player's level, Play and Settings. The game scene loads in the background as
// soon as the menu is up, so Play only lets it take over.
class MenuPanel : public Engine::Component {
public:
    CustomButton* playButton = nullptr;
    CustomButton* settingsButton = nullptr;
    SceneLoader* sceneLoader = nullptr;
    Engine::Label* levelText = nullptr;
    PopupHandler* popupHandler = nullptr;

    void UpdateLevelText();
    void OnPlayButtonClicked();
    void OnSettingsButtonClicked();

protected:
    void Awake() override;
    void Start() override;
};
