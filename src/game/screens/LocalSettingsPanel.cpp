/*
 * Connects the switches to the stored settings in both directions. Awake attaches the click
 * handlers that write a setting, and Start reads the settings back to set each switch. Every
 * button is optional and is checked before use.
 */
#include "game/screens/LocalSettingsPanel.h"

#include "game/screens/MotionSetting.h"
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
    if (vibrationButton) {
        vibrationButton->OnClickEvent().AddListener(
            [](bool isOn) { Settings::LocalSettings().SetVibration(isOn); });
    }
    if (motionButton) {
        motionButton->OnClickEvent().AddListener([](bool isOn) { SetReducedMotionSetting(isOn); });
    }
    if (hintsButton) {
        hintsButton->OnClickEvent().AddListener([this](bool isOn) { OnHintsClickEvent(isOn); });
    }
    ListenToClicks(exitButton, [this] { OnExitClickEvent(); });
}

void LocalSettingsPanel::Start() {
    if (musicButton) {
        // The setting stores mute while the switch shows sound on, so the value is inverted here
        // and again in the click handler: a muted game shows the switch off, and clicking it on
        // stores mute as false.
        musicButton->SetIsOn(!Settings::LocalSettings().IsMusicMute());
    }
    if (soundButton) {
        soundButton->SetIsOn(!Settings::LocalSettings().IsSoundMute());
    }
    if (vibrationButton) {
        vibrationButton->SetIsOn(Settings::LocalSettings().VibrationOn());
    }
    if (motionButton) {
        // Read from the application, not from the saved settings, so the switch shows what is in
        // force, even when the player has never chosen.
        motionButton->SetIsOn(Engine::Application::ReducedMotion());
    }
    if (hintsButton) {
        hintsButton->SetIsOn(Settings::LocalSettings().ShowSuperHints());
    }
}

void LocalSettingsPanel::OnMusicClickEvent(bool isOn) {
    Settings::LocalSettings().SetMusicMute(!isOn);
}

void LocalSettingsPanel::OnSoundClickEvent(bool isOn) {
    Settings::LocalSettings().SetSoundsMute(!isOn);
}

void LocalSettingsPanel::OnHintsClickEvent(bool isOn) {
    Settings::LocalSettings().SetSuperHints(isOn);
}

// Points a clone at its own buttons instead of the template's; a new button member needs a line
// here too.
void LocalSettingsPanel::OnCloned(const Engine::CloneMap& map) {
    musicButton = map.Remap(musicButton);
    soundButton = map.Remap(soundButton);
    vibrationButton = map.Remap(vibrationButton);
    motionButton = map.Remap(motionButton);
    hintsButton = map.Remap(hintsButton);
    exitButton = map.Remap(exitButton);
}
