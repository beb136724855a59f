/*
 * Chooses where the player goes on leaving a level: a stored callback if one is set, otherwise the
 * main menu. The callback lives in one function-local static that the setter, the query and
 * LeaveLevel share, so it outlasts scene loads until it is replaced or cleared.
 */
#include "game/screens/SceneNavigation.h"

#include "game/core/SceneIndex.h"
#include "platform/engine/SceneManager.h"

namespace {

std::function<void()>& WayBack() {
    static std::function<void()> wayBack;
    return wayBack;
}

}  // namespace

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

void SetWayBack(std::function<void()> wayBack) {
    WayBack() = std::move(wayBack);
}

bool HasWayBack() {
    return static_cast<bool>(WayBack());
}

void LeaveLevel() {
    if (WayBack()) {
        // Copied: the way back usually clears itself.
        const std::function<void()> wayBack = WayBack();
        wayBack();
        return;
    }
    LoadMainMenu();
}
