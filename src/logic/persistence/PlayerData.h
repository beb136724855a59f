#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/persistence/SaveRecordFields.h"

class JsonRecordReader;

// The day's level as made for a calendar day, and the best result of that day.
struct DailyRecord {
    // "YYYY-MM-DD" (UTC) and the level's link text (with its seed).
    std::string Date;
    std::string Link;
    // The best win of the day: its stars (NotWon before one) and score.
    std::int32_t Stars = -1;
    std::int32_t Score = 0;

    static constexpr std::int32_t NotWon = -1;
    // Longer texts are not read (a link is at most 512 characters).
    static constexpr std::size_t MaxText = 600;

    bool Won() const { return Stars != NotWon; }
    bool operator==(const DailyRecord&) const = default;
};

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
    // The best stars of each won level by its index in play order, NoStarsRecorded for a level won
    // before the game kept them; optional (older files lack it), and never longer than Level.
    std::vector<std::int32_t> LevelStars;
    // The day's level and its best result; optional (older files lack it), written once there is one.
    std::optional<DailyRecord> Daily;

    static constexpr const char* TypeName = "PlayerData";
    // The highest level index kept: far beyond any real progress, and low enough that the level shown
    // (index + 1) and one more win never overflow.
    static constexpr std::int32_t MaxLevel = 999'999;
    // A won level whose stars are not known (won before they were kept per level).
    static constexpr std::int32_t NoStarsRecorded = -1;
    // The most per-level entries read: far more levels than any configuration holds (its own cap).
    static constexpr std::size_t MaxLevelStars = 10'000;

    // The fields as JSON values, in field order.
    SaveRecordFields ToFields() const;
    // Fields present with the right type are read; the others keep the starting values. A Level
    // above MaxLevel and Stars outside 0..3 × MaxLevel are clamped, with a warning (a Level below 0
    // is corrected as the level is chosen). A LevelStars entry that is not 0..3 reads as not recorded
    // (noted as a problem); entries beyond the levels won are dropped; a Stars total below the
    // recorded stars is raised to their sum. A Daily that is not an object with a Date and a Link of
    // text is dropped (noted as a problem); its Stars outside -1..3 or a negative Score read as not won.
    static PlayerData FromJson(JsonRecordReader& reader);
};
