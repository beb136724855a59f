#pragma once

#include "platform/engine/Scene.h"

// The first scene: the long-lived objects (levels loader, sound handler, analytics), the frame rate,
// and the loading bar that hands over to the main menu.
namespace LoadingScene {

struct Options {
    bool Analytics = true;
};

void SetOptions(Options options);
void Build(Engine::Scene& scene);

}  // namespace LoadingScene
