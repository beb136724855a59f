#pragma once

#include "game/core/SceneIndex.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"

// The loading scene's progress bar. The next scene loads held back while the bar follows what that
// scene needs (its background load, the levels configuration, the saved records): the bar never
// goes back, fills no faster than a full bar in `fillSeconds` (so it does not flash), and the next
// scene takes over on the first frame that finds the bar full and everything there.
class GameLoader : public Engine::Component {
public:
    Engine::Image* fillImage = nullptr;
    // Game time a full bar takes at its fastest.
    float fillSeconds = 0.4f;
    SceneIndex sceneName = SceneIndex::MainMenu;

    // What has loaded, 0 .. 1, of what the next scene needs.
    float ReadyFraction() const;
    // The bar's fraction as shown.
    float Fraction() const { return fraction; }

protected:
    void Start() override;

private:
    Engine::SceneLoad sceneLoading;
    float fraction = 0;
};
