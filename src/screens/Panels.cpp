/*
 * Wires the buttons of the win, lose, pause and sound settings popups to scene changes, closing
 * and the mute settings. Awake attaches the handlers, OnEnable or Start fills in what is shown,
 * and OnCloned passes the widget pointers through the clone map. A null widget gets no handler and
 * no text.
 */
#include "screens/Panels.h"

#include "app/SceneIndex.h"
#include "core/Settings.h"
#include "persistence/LocalSettings.h"
#include "persistence/Player.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/TextFormat.h"

void LoadMainMenu() {
    const int menu = static_cast<int>(SceneIndex::MainMenu);
    if (Engine::SceneManager::IsRegistered(menu)) {
        Engine::SceneManager::LoadScene(menu);
    } else {
        Engine::SceneManager::ReloadActiveScene();
    }
}

void ReloadActiveScene() {
    Engine::SceneManager::ReloadActiveScene();
}

namespace {

// Lets a panel do without one of its buttons: for a null button the handler is simply dropped.
void Listen(CustomButton* button, std::function<void()> handler) {
    if (button) {
        button->OnClick().AddListener(std::move(handler));
    }
}

std::string LevelLine() {
    return Platform::Format("LEVEL {0}", Settings::Player().LevelView());
}

}  // namespace

void WinPanel::Awake() {
    Listen(homeButton, [this] { OnHomeClicked(); });
    Listen(nextButton, [this] { OnNextClicked(); });
}

void WinPanel::OnEnable() {
    // The text is read anew at each enabling; WinLoseHandler opens the win popup before it raises
    // the player's level.
    if (level) {
        level->SetText(LevelLine());
    }
}

void WinPanel::OnCloned(const Engine::CloneMap& map) {
    // Pointers are remapped one by one, so a widget added to the panel needs a line of its own
    // here.
    level = map.Remap(level);
    homeButton = map.Remap(homeButton);
    nextButton = map.Remap(nextButton);
}

void LosePanel::Awake() {
    Listen(homeButton, [this] { OnHomeClicked(); });
    Listen(restartButton, [this] { OnRestartClicked(); });
}

void LosePanel::OnEnable() {
    if (level) {
        level->SetText(LevelLine());
    }
}

void LosePanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
}

void PauseDialog::Awake() {
    Listen(continueButton, [this] { Close(); });
    Listen(closeButton, [this] { Close(); });
    // Home and Restart change the scene without closing the dialog first.
    Listen(homeButton, [] { LoadMainMenu(); });
    Listen(restartButton, [] { ReloadActiveScene(); });
}

void PauseDialog::OnCloned(const Engine::CloneMap& map) {
    continueButton = map.Remap(continueButton);
    closeButton = map.Remap(closeButton);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
}

void LocalSettingsPanel::Awake() {
    if (musicButton) {
        // A toggle's event passes a bool, which the handlers of Listen do not take, so the null
        // check is repeated here.
        musicButton->OnClickEvent().AddListener([this](bool isOn) { OnMusicClickEvent(isOn); });
    }
    if (soundButton) {
        soundButton->OnClickEvent().AddListener([this](bool isOn) { OnSoundClickEvent(isOn); });
    }
    Listen(exitButton, [this] { OnExitClickEvent(); });
}

void LocalSettingsPanel::Start() {
    if (musicButton) {
        // The settings hold mute while the toggle shows on, so the value is inverted here and
        // again in the click handlers: muted true gives a toggle that is off, and a click with
        // isOn true stores mute false.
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
