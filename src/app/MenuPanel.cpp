#include "app/MenuPanel.h"

#include "app/SceneLoader.h"
#include "game/screens/PopupHandler.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "platform/services/TextFormat.h"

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
    // Every level won: the menu says so first (unless the configuration plays on with random levels).
    if (popupHandler && next.AllLevelsWon() && !Settings::GeneralConfig().RandomLevelAfterLast) {
        popupHandler->Open(PopupName::End);
    }
}

void MenuPanel::UpdateLevelText() {
    if (levelText) {
        levelText->SetText(
            Platform::Format("LEVEL {0}", LevelSelector::ShownLevelNumber(next.Chosen().get())));
    }
    if (starsText) {
        starsText->SetText(Platform::Format("{0}", Settings::Player().Stars()));
    }
}

void MenuPanel::OnPlayButtonClicked() {
    // The player's own level; a replay chosen on the map before does not stay in its place.
    if (!next.Chosen() || next.Chosen()->IsReplay()) {
        next.SelectLevel();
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
