#include "logic/persistence/PlayerData.h"

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

SaveRecordFields PlayerData::ToFields() const {
    return {{"Level", Level},
            {"LostLevel", LostLevel},
            {"Coins", Coins},
            {"MaxScore", MaxScore},
            {"Stars", Stars}};
}

PlayerData PlayerData::FromJson(JsonRecordReader& reader) {
    PlayerData data;
    reader.Int("Level", data.Level);
    reader.Int("LostLevel", data.LostLevel);
    reader.Int("Coins", data.Coins);
    reader.Int("MaxScore", data.MaxScore);
    reader.OptionalInt("Stars", data.Stars);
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
    return data;
}
