#include "game/screens/SceneNavigation.h"

#include "game/core/SceneIndex.h"
#include "platform/engine/SceneManager.h"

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
