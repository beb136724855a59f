#pragma once

#include "game/core/SceneIndex.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"

// Loads scenes for the main menu: in the background and held back until released, or at once.
class SceneLoader : public Engine::Component {
public:
    void DelayedLoading(SceneIndex sceneName) {
        sceneLoading = Engine::SceneManager::LoadSceneAsync(static_cast<int>(sceneName), false);
    }
    // The held scene replaces the current one as soon as it has loaded.
    void ActivateScene() {
        if (sceneLoading.IsValid()) {
            sceneLoading.SetAllowActivation(true);
        }
    }
    void LoadImmediately(SceneIndex sceneName) {
        sceneLoading = Engine::SceneManager::LoadSceneAsync(static_cast<int>(sceneName), true);
    }

private:
    Engine::SceneLoad sceneLoading;
};
