#pragma once

#include "game/screens/CustomButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"

class LevelSelector;
class SceneLoader;
class PopupHandler;

// The main menu: the player's level, the stars earned so far, Play and Settings. The game scene loads in the
// background as soon as the menu is up, so Play only lets it take over.
class MenuPanel : public Engine::Component {
public:
    // Play starts the level `next` chooses; it outlives the panel.
    explicit MenuPanel(LevelSelector& next) : next(next) {}

    CustomButton* playButton = nullptr;
    CustomButton* settingsButton = nullptr;
    SceneLoader* sceneLoader = nullptr;
    Engine::Label* levelText = nullptr;
    Engine::Label* starsText = nullptr;
    PopupHandler* popupHandler = nullptr;

    // The level Play starts (the player's, or one the developer's picker chose) and the star total.
    void UpdateLevelText();
    void OnPlayButtonClicked();
    void OnSettingsButtonClicked();

protected:
    void Awake() override;
    void Start() override;

private:
    LevelSelector& next;
};
