#pragma once

#include <memory>

#include "logic/session/FlowHolder.h"
#include "platform/engine/Scene.h"

class LevelSelector;
class TileDatabase;
class SoundDatabase;
struct SuperIconsPack;

// The game scene: the starter first, then the camera, the board with its views and effects, the
// referee, the tutorial, the in-game display, the target preview and the popups, in an order that
// lets each part find what it needs (the referee's objectives exist before the display reads them).
namespace GameScene {

// Builds the scene's objects; registered as the scene at SceneIndex::Game.
// The run plays the level `next` has chosen; a win chooses the one after it there.
void Build(Engine::Scene& scene, LevelSelector& next);

// A board the next runs play instead of a generated one (tests); empty in the game.
void SetPresetBoard(std::shared_ptr<const MatchCore::PresetBoard> preset);

// The world layer of the tile views' hit areas.
inline constexpr int TileLayer = 8;
// Half the height of the world the camera shows before the board camera fits it to the level's board
// (a 9-column board of 0.45 tiles would fill ~900 px of 1080).
inline constexpr float CameraHalfHeight = 4.32f;

// Content shared by every run, read once per process.
const TileDatabase& Tiles();
const std::vector<SuperIconsPack>& SuperIcons();
const SoundDatabase& Sounds();

}  // namespace GameScene
