#include "app/GameLoader.h"

#include <algorithm>

void GameLoader::Start() {
    sceneLoading = Engine::SceneManager::LoadSceneAsync(static_cast<int>(sceneName), false);
    fraction = 0;
    if (fillImage) {
        fillImage->SetFillAmount(0);
    }
    StartRoutine([this]() -> Engine::Wait {
        if (fraction < 1) {
            fraction = std::clamp(fraction + fillAmount, 0.0f, 1.0f);
            if (fillImage) {
                fillImage->SetFillAmount(fraction);
            }
            return Engine::Wait::NextFrame();
        }
        sceneLoading.SetAllowActivation(true);
        return Engine::Wait::Done();
    });
}
