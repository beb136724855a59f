#pragma once

#include "game/core/SceneIndex.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"

// The loading scene's progress bar: it fills at a fixed pace, frame by frame, while the next scene
// loads held back, and lets that scene take over once the bar is full.
class GameLoader : public Engine::Component {
public:
    Engine::Image* fillImage = nullptr;
    float fillAmount = 0.005f;
    SceneIndex sceneName = SceneIndex::MainMenu;

protected:
    void Start() override;

private:
    Engine::SceneLoad sceneLoading;
    float fraction = 0;
};
