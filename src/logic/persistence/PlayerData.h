#pragma once

#include <cstdint>

#include "logic/persistence/SaveRecordFields.h"

class JsonRecordReader;

// The saved progress (file "PlayerData").
struct PlayerData {
    // Index of the level to play next; the number of levels won.
    std::int32_t Level = 0;
    // Id of the level lost most recently; -10 after a win and for a new player.
    std::int32_t LostLevel = -10;
    // Kept in the file; nothing changes them.
    std::int32_t Coins = 100;
    std::int32_t MaxScore = 0;
    // Stars earned over all won levels; optional in the file (older files lack it).
    std::int32_t Stars = 0;

    static constexpr const char* TypeName = "PlayerData";
    // The highest level index kept: far beyond any real progress, and low enough that the level shown
    // (index + 1) and one more win never overflow.
    static constexpr std::int32_t MaxLevel = 999'999;

    // The fields as JSON values, in field order.
    SaveRecordFields ToFields() const;
    // Fields present with the right type are read; the others keep the starting values. A Level
    // above MaxLevel and Stars outside 0..3 × MaxLevel are clamped, with a warning (a Level below 0
    // is corrected as the level is chosen).
    static PlayerData FromJson(JsonRecordReader& reader);
};
