#pragma once

#include "platform/engine/Scene.h"

class LevelSelector;

// The main menu: the game's name, the player's level, Play, Settings with the sound toggles, and a
// developer's level picker behind F1.
namespace MenuScene {

// The map, the preview, Play and the picker choose the level to play next with `next`, from its levels.
void Build(Engine::Scene& scene, LevelSelector& next);

}  // namespace MenuScene
