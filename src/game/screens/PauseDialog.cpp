/*
 * Offers the ways out of a pause together with the settings switches. Awake attaches the handlers
 * once, and OnEnable reads the settings again at each opening, so changes made elsewhere, such as
 * in LocalSettingsPanel, show up here. Each button may be absent.
 */
#include "game/screens/PauseDialog.h"

#include "game/screens/MotionSetting.h"
#include "game/screens/SceneNavigation.h"
#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"
#include "platform/engine/CloneMap.h"

void PauseDialog::Awake() {
    ListenToClicks(continueButton, [this] { Close(); });
    ListenToClicks(closeButton, [this] { Close(); });
    // Home and Restart go straight to the scene change without calling Close here, and their
    // handlers need nothing from the dialog.
    ListenToClicks(homeButton, [] { LeaveLevel(); });
    ListenToClicks(restartButton, [] { ReloadActiveScene(); });
    if (musicButton) {
        musicButton->OnClickEvent().AddListener(
            [](bool isOn) { Settings::LocalSettings().SetMusicMute(!isOn); });
    }
    if (soundButton) {
        soundButton->OnClickEvent().AddListener(
            [](bool isOn) { Settings::LocalSettings().SetSoundsMute(!isOn); });
    }
    if (vibrationButton) {
        vibrationButton->OnClickEvent().AddListener(
            [](bool isOn) { Settings::LocalSettings().SetVibration(isOn); });
    }
    if (motionButton) {
        motionButton->OnClickEvent().AddListener([](bool isOn) { SetReducedMotionSetting(isOn); });
    }
}

// At every opening; and at the first one once more after the switches' own set-up has run.
void PauseDialog::Start() {
    OnEnable();
}

void PauseDialog::OnEnable() {
    if (musicButton) {
        musicButton->SetIsOn(!Settings::LocalSettings().IsMusicMute());
    }
    if (soundButton) {
        soundButton->SetIsOn(!Settings::LocalSettings().IsSoundMute());
    }
    if (vibrationButton) {
        vibrationButton->SetIsOn(Settings::LocalSettings().VibrationOn());
    }
    if (motionButton) {
        // Shows the value in force, which may come from the platform's preference and not from the
        // player's choice.
        motionButton->SetIsOn(Engine::Application::ReducedMotion());
    }
}

// A button left out here would still be the template's in a cloned dialog.
void PauseDialog::OnCloned(const Engine::CloneMap& map) {
    continueButton = map.Remap(continueButton);
    closeButton = map.Remap(closeButton);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
    musicButton = map.Remap(musicButton);
    soundButton = map.Remap(soundButton);
    vibrationButton = map.Remap(vibrationButton);
    motionButton = map.Remap(motionButton);
}
