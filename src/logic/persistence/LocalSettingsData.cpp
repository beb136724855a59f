#include "logic/persistence/LocalSettingsData.h"

#include "logic/util/JsonRecordReader.h"

SaveRecordFields LocalSettingsData::ToFields() const {
    return {{"MusicMute", MusicMute}, {"SoundsMute", SoundsMute}};
}

LocalSettingsData LocalSettingsData::FromJson(JsonRecordReader& reader) {
    LocalSettingsData data;
    reader.Bool("MusicMute", data.MusicMute);
    reader.Bool("SoundsMute", data.SoundsMute);
    return data;
}
