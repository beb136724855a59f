#include "app/MenuPanel.h"

#include "app/SceneLoader.h"
#include "core/Settings.h"
#include "levels/LevelSelector.h"
#include "persistence/Player.h"
#include "platform/services/TextFormat.h"
#include "screens/PopupHandler.h"

void MenuPanel::Awake() {
    if (playButton) {
        playButton->OnClick().AddListener([this] { OnPlayButtonClicked(); });
    }
    if (settingsButton) {
        settingsButton->OnClick().AddListener([this] { OnSettingsButtonClicked(); });
    }
}

void MenuPanel::Start() {
    if (sceneLoader) {
        sceneLoader->DelayedLoading(SceneIndex::Game);
    }
    UpdateLevelText();
}

void MenuPanel::UpdateLevelText() {
    if (levelText) {
        levelText->SetText(Platform::Format("LEVEL {0}", Settings::Player().LevelView()));
    }
}

void MenuPanel::OnPlayButtonClicked() {
    if (!Settings::Level()) {
        LevelSelector::SelectLevel();
    }
    if (sceneLoader) {
        sceneLoader->ActivateScene();
    }
}

void MenuPanel::OnSettingsButtonClicked() {
    if (popupHandler) {
        popupHandler->Open(PopupName::Settings);
    }
}
