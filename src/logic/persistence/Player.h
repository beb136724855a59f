#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

    // Stars earned over all won levels (0 in progress files older than the star count): the sum of
    // the levels' best stars, a level won before they were kept counted at its share of the old total.
    std::int32_t Stars() const { return data.Stars; }
    // Whether the level at this index in play order has been won.
    bool IsWon(std::int32_t index) const { return index >= 0 && index < data.Level; }
    // The best stars of a won level, or PlayerData::NoStarsRecorded (also for a level not won).
    std::int32_t BestStars(std::int32_t index) const;
    // The stars a won level counts for in the total: its best, or for a level won before the stars
    // were kept, an even share of the stars the total holds beyond the recorded ones.
    std::int32_t CountedStars(std::int32_t index) const;

    // A level was won with `starsEarned` stars: on to the next one (up to PlayerData::MaxLevel), no
    // lost level, its stars recorded; saved.
    void IncreaseLevel(std::int32_t starsEarned = 0);
    // A won level was won again with `starsEarned` stars. Only a better result than the one it counts
    // for is kept (saved, the total raised by the difference); true when it was better.
    bool RecordReplay(std::int32_t index, std::int32_t starsEarned);
    // The day's level kept for a day, and the best result of that day (nothing before one is made).
    const std::optional<DailyRecord>& Daily() const { return data.Daily; }
    // The level made for `date`: kept, with no result yet; saved. The level already kept for that day
    // keeps its best.
    void KeepDaily(const std::string& date, const std::string& link);
    // A win of the day's level of `date`: kept when it beats the day's best (more stars, or as many
    // and a higher score); saved then. True when it was better.
    bool RecordDaily(const std::string& date, std::int32_t stars, std::int32_t score);
    // A saved level index below 0 becomes 0, and the corrected progress is saved.
    void CorrectNegativeLevel();
    // The level of id `levelId` was lost: the id is remembered; saved.
    void SaveLostLevel(std::int32_t levelId);

private:
    void SaveChanges();

    PlayerData data;
};
