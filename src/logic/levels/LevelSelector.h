#pragma once

#include <cstdint>

// Chooses the level to play and stores it in Settings::Level.
class LevelSelector {
public:
    // The level that follows from the player's progress; a player past the last level gets the level
    // last lost, else a random one.
    static void SelectLevel();
    // The first level whose id is `id`; a random one when no level has it.
    static void SelectLevelById(std::int32_t id);
};
