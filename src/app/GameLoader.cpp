#include "app/GameLoader.h"

#include <algorithm>

#include "logic/core/Settings.h"
#include "platform/engine/Time.h"

float GameLoader::ReadyFraction() const {
    // The shipped levels are parsed when the long-lived levels loader is created and the saved records
    // are read in Start, both before the first frame of the routine: what is left is the scene load,
    // which reports 0.9 once it is loaded and held.
    if (!sceneLoading.IsValid()) {
        return 1;
    }
    return std::min(sceneLoading.Progress() / 0.9f, 1.0f);
}

void GameLoader::Start() {
    sceneLoading = Engine::SceneManager::LoadSceneAsync(static_cast<int>(sceneName), false);
    // The menu reads the saved progress at once: read it here, while the bar is shown.
    Settings::Player();
    fraction = 0;
    if (fillImage) {
        fillImage->SetFillAmount(0);
    }
    StartRoutine([this]() -> Engine::Wait {
        const float ready = ReadyFraction();
        if (fraction >= 1 && ready >= 1) {
            sceneLoading.SetAllowActivation(true);
            return Engine::Wait::Done();
        }
        // The bar moves towards what is ready, never back and never faster than a full bar in
        // fillSeconds of game time, so it neither flashes nor jumps.
        const float step =
            fillSeconds > 0 ? static_cast<float>(Engine::Time::DeltaTime() / fillSeconds) : 1.0f;
        fraction = std::clamp(std::min(ready, fraction + step), fraction, 1.0f);
        if (fillImage) {
            fillImage->SetFillAmount(fraction);
        }
        return Engine::Wait::NextFrame();
    });
}
