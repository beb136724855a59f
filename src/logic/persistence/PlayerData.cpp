#include "logic/persistence/PlayerData.h"

#include "logic/util/JsonRecordReader.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

SaveRecordFields PlayerData::ToFields() const {
    return {{"Level", Level}, {"LostLevel", LostLevel}, {"Coins", Coins}, {"MaxScore", MaxScore}};
}

PlayerData PlayerData::FromJson(JsonRecordReader& reader) {
    PlayerData data;
    reader.Int("Level", data.Level);
    reader.Int("LostLevel", data.LostLevel);
    reader.Int("Coins", data.Coins);
    reader.Int("MaxScore", data.MaxScore);
    if (data.Level < 0 || data.Level > MaxLevel) {
        const std::int32_t clamped = data.Level < 0 ? 0 : MaxLevel;
        Log::Warning(Platform::Format("Save file PlayerData: Level {0} is outside 0 to {1}; {2} is used",
                                      data.Level, MaxLevel, clamped));
        data.Level = clamped;
    }
    return data;
}
