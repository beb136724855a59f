/*
 * Turns the player's progress into ordered JSON fields and back, repairing values on the way in.
 * Reading takes the single numbers first, then the star list and the daily record, and ends with
 * the limits that tie them together. There the level is clamped first, the star list is cut to it,
 * and the total is raised to the list's sum last. Each of these steps uses the result of the one
 * before, so their order must stay.
 */
#include "logic/persistence/PlayerData.h"

#include <algorithm>

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

namespace {

void ReadLevelStars(JsonRecordReader& reader, PlayerData& data) {
    const Platform::Json::Value* list = Platform::Json::Find(reader.Object(), "LevelStars");
    if (!list) {
        return;
    }
    if (!list->is_array()) {
        reader.Problem("LevelStars");
        return;
    }
    if (list->size() > PlayerData::MaxLevelStars) {
        Log::Warning(
            Platform::Format("Save file PlayerData: LevelStars has {0} entries; the first {1} are read",
                             list->size(), PlayerData::MaxLevelStars));
    }
    const std::size_t count = std::min(list->size(), PlayerData::MaxLevelStars);
    // Every slot starts as not recorded, so a bad entry keeps its place and later levels keep
    // their index: [3, 7, 2] becomes [3, -1, 2].
    data.LevelStars.assign(count, PlayerData::NoStarsRecorded);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t stars = PlayerData::NoStarsRecorded;
        // -1 passes without a problem note, because ToFields writes it for levels whose stars are
        // unknown.
        if (Platform::Json::AsInt((*list)[i], stars) && stars >= PlayerData::NoStarsRecorded && stars <= 3) {
            data.LevelStars[i] = stars;
        } else {
            reader.Problem(Platform::Format("LevelStars[{0}]", i));
        }
    }
}

void ReadDaily(JsonRecordReader& reader, PlayerData& data) {
    const Platform::Json::Value* value = Platform::Json::Find(reader.Object(), "Daily");
    if (!value) {
        return;
    }
    DailyRecord daily;
    if (!value->is_object()) {
        reader.Problem("Daily");
        return;
    }
    JsonRecordReader fields = reader.Nested(*value, "Daily");
    if (!fields.String("Date", daily.Date) || !fields.String("Link", daily.Link) ||
        daily.Date.size() > DailyRecord::MaxText || daily.Link.size() > DailyRecord::MaxText) {
        reader.Problem("Daily");
        return;
    }
    fields.OptionalInt("Stars", daily.Stars);
    fields.OptionalInt("Score", daily.Score);
    // Stars and Score form one result, so either being out of range resets both: 3 stars with a
    // score of -5 reads as not won with score 0.
    if (daily.Stars < DailyRecord::NotWon || daily.Stars > 3 || daily.Score < 0) {
        reader.Problem("Daily.Stars");
        daily.Stars = DailyRecord::NotWon;
        daily.Score = 0;
    }
    // The record is built apart and stored only here, so the early returns above leave Daily empty
    // rather than half filled.
    data.Daily = std::move(daily);
}

}  // namespace

SaveRecordFields PlayerData::ToFields() const {
    SaveRecordFields fields{{"Level", Level}, {"LostLevel", LostLevel},
                            {"Coins", Coins}, {"MaxScore", MaxScore},
                            {"Stars", Stars}, {"LevelStars", Platform::Json::Value(LevelStars)}};
    if (Daily) {
        // The inner object's keys come out sorted, not in this order, since only the outer record
        // keeps field order; reading goes by name.
        fields.emplace_back("Daily", Platform::Json::Value{{"Date", Daily->Date},
                                                           {"Link", Daily->Link},
                                                           {"Stars", Daily->Stars},
                                                           {"Score", Daily->Score}});
    }
    return fields;
}

PlayerData PlayerData::FromJson(JsonRecordReader& reader) {
    PlayerData data;
    reader.Int("Level", data.Level);
    reader.Int("LostLevel", data.LostLevel);
    reader.Int("Coins", data.Coins);
    reader.Int("MaxScore", data.MaxScore);
    reader.OptionalInt("Stars", data.Stars);
    ReadLevelStars(reader, data);
    ReadDaily(reader, data);
    // A negative index is corrected (and written back) when the level is chosen, and shows as the
    // first level until then; an index beyond the range is clamped here, so the level shown and the
    // next win never overflow. A star count no play can give is clamped too (never "-5" stars).
    if (data.Level > MaxLevel) {
        Log::Warning(Platform::Format("Save file PlayerData: Level {0} is above {1}; {1} is used", data.Level,
                                      MaxLevel));
        data.Level = MaxLevel;
    }
    // Three stars a level at most; a count beyond that for every level kept is damaged.
    constexpr std::int32_t mostStars = 3 * MaxLevel;
    if (data.Stars < 0) {
        Log::Warning(Platform::Format("Save file PlayerData: Stars {0} is below 0; 0 is used", data.Stars));
        data.Stars = 0;
    } else if (data.Stars > mostStars) {
        Log::Warning(Platform::Format("Save file PlayerData: Stars {0} is above {1}; {1} is used", data.Stars,
                                      mostStars));
        data.Stars = mostStars;
    }
    // Only won levels have stars; the total holds at least the stars recorded.
    const auto won = static_cast<std::size_t>(std::max(data.Level, 0));
    if (data.LevelStars.size() > won) {
        data.LevelStars.resize(won);
    }
    // Level 2 with LevelStars [3, 2, 1] and Stars 4: the list is cut to [3, 2], recorded becomes 5
    // and Stars is raised to 5. Entries of -1 count as 0.
    std::int64_t recorded = 0;
    for (std::int32_t stars : data.LevelStars) {
        recorded += std::max(stars, 0);
    }
    if (data.Stars < recorded) {
        // The cast fits: at most 10,000 entries of 3 stars give 30,000.
        data.Stars = static_cast<std::int32_t>(recorded);
    }
    return data;
}
