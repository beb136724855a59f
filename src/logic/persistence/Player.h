#pragma once

#include <cstdint>
#include <optional>

#include "logic/persistence/PlayerData.h"

// The player's saved progress. Every change writes the whole record back at once.
class Player {
public:
    // Keeps the loaded record, or a new player's record when there is none. Writes nothing.
    explicit Player(std::optional<PlayerData> data);

    // Index of the level to play next.
    std::int32_t Level() const { return data.Level; }
    // Id of the level lost most recently; only values above 0 count.
    std::int32_t LostLevel() const { return data.LostLevel; }
    // The level number shown to the player (the first level is 1, also for a negative index);
    // computed without overflow whatever the record holds.
    std::int32_t LevelView() const;
    const PlayerData& Data() const { return data; }

    // Stars earned over all won levels (0 in progress files older than the star count).
    std::int32_t Stars() const { return data.Stars; }

    // A level was won with `starsEarned` stars: on to the next one (up to PlayerData::MaxLevel), no
    // lost level; saved.
    void IncreaseLevel(std::int32_t starsEarned = 0);
    // A saved level index below 0 becomes 0, and the corrected progress is saved.
    void CorrectNegativeLevel();
    // The level being played was lost: its id is remembered; saved.
    void SaveLostLevel();

private:
    void SaveChanges();

    PlayerData data;
};
