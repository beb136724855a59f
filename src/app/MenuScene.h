#pragma once

#include "platform/engine/Scene.h"

// The main menu: the game's name, the player's level, Play, Settings with the sound toggles, and a
// developer's level picker behind F1.
namespace MenuScene {

void Build(Engine::Scene& scene);

}  // namespace MenuScene
