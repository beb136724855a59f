#include "game/screens/LocalSettingsPanel.h"

#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/CloneMap.h"

void LocalSettingsPanel::Awake() {
    if (musicButton) {
        musicButton->OnClickEvent().AddListener([this](bool isOn) { OnMusicClickEvent(isOn); });
    }
    if (soundButton) {
        soundButton->OnClickEvent().AddListener([this](bool isOn) { OnSoundClickEvent(isOn); });
    }
    ListenToClicks(exitButton, [this] { OnExitClickEvent(); });
}

void LocalSettingsPanel::Start() {
    if (musicButton) {
        musicButton->SetIsOn(!Settings::LocalSettings().IsMusicMute());
    }
    if (soundButton) {
        soundButton->SetIsOn(!Settings::LocalSettings().IsSoundMute());
    }
}

void LocalSettingsPanel::OnMusicClickEvent(bool isOn) {
    Settings::LocalSettings().SetMusicMute(!isOn);
}

void LocalSettingsPanel::OnSoundClickEvent(bool isOn) {
    Settings::LocalSettings().SetSoundsMute(!isOn);
}

void LocalSettingsPanel::OnCloned(const Engine::CloneMap& map) {
    musicButton = map.Remap(musicButton);
    soundButton = map.Remap(soundButton);
    exitButton = map.Remap(exitButton);
}
