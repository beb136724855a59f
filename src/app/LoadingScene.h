#pragma once

#include "platform/engine/Scene.h"

class LevelCatalog;

// The first scene: the long-lived objects (levels loader, sound handler, analytics), the frame rate,
// and the loading bar that hands over to the main menu.
namespace LoadingScene {

struct Options {
    bool Analytics = true;
};

void SetOptions(Options options);
// The levels loader puts the shipped configuration, then the download's, in force in `levels`.
void Build(Engine::Scene& scene, LevelCatalog& levels);

}  // namespace LoadingScene
