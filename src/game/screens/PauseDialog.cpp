#include "game/screens/PauseDialog.h"

#include "game/screens/SceneNavigation.h"
#include "platform/engine/CloneMap.h"

void PauseDialog::Awake() {
    ListenToClicks(continueButton, [this] { Close(); });
    ListenToClicks(closeButton, [this] { Close(); });
    ListenToClicks(homeButton, [] { LoadMainMenu(); });
    ListenToClicks(restartButton, [] { ReloadActiveScene(); });
}

void PauseDialog::OnCloned(const Engine::CloneMap& map) {
    continueButton = map.Remap(continueButton);
    closeButton = map.Remap(closeButton);
    homeButton = map.Remap(homeButton);
    restartButton = map.Remap(restartButton);
}
