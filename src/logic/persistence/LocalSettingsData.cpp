#include "logic/persistence/LocalSettingsData.h"

#include "logic/util/JsonRecordReader.h"

SaveRecordFields LocalSettingsData::ToFields() const {
    return {{"MusicMute", MusicMute},
            {"SoundsMute", SoundsMute},
            {"SuperHints", SuperHints},
            {"Vibration", Vibration}};
}

LocalSettingsData LocalSettingsData::FromJson(JsonRecordReader& reader) {
    LocalSettingsData data;
    reader.Bool("MusicMute", data.MusicMute);
    reader.Bool("SoundsMute", data.SoundsMute);
    reader.OptionalBool("SuperHints", data.SuperHints);
    reader.OptionalBool("Vibration", data.Vibration);
    return data;
}
