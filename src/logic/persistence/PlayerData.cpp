#include "logic/persistence/PlayerData.h"

#include "logic/util/JsonRecordReader.h"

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
    return data;
}
