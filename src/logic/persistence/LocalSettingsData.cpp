/*
 * Converts the local settings to save fields and back. ToFields and FromJson must use the same key
 * strings, or a saved value is not found again on loading.
 */
#include "logic/persistence/LocalSettingsData.h"

#include "logic/util/JsonRecordReader.h"

SaveRecordFields LocalSettingsData::ToFields() const {
    SaveRecordFields fields{{"MusicMute", MusicMute},
                            {"SoundsMute", SoundsMute},
                            {"SuperHints", SuperHints},
                            {"Vibration", Vibration}};
    // Left out while unset, so that loading can tell "never chosen" from a stored false.
    if (ReducedMotion) {
        fields.emplace_back("ReducedMotion", *ReducedMotion);
    }
    return fields;
}

LocalSettingsData LocalSettingsData::FromJson(JsonRecordReader& reader) {
    LocalSettingsData data;
    reader.Bool("MusicMute", data.MusicMute);
    reader.Bool("SoundsMute", data.SoundsMute);
    reader.OptionalBool("SuperHints", data.SuperHints);
    reader.OptionalBool("Vibration", data.Vibration);
    // Read into a local first: the optional is filled only when the reader reports a value, and
    // otherwise stays empty.
    if (bool reduced = false; reader.OptionalBool("ReducedMotion", reduced)) {
        data.ReducedMotion = reduced;
    }
    return data;
}
