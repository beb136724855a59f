#pragma once

#include "logic/persistence/SaveRecordFields.h"

class JsonRecordReader;

// The saved sound settings (file "LocalSettingsData").
struct LocalSettingsData {
    bool MusicMute = false;
    bool SoundsMute = false;

    static constexpr const char* TypeName = "LocalSettingsData";

    // The fields as JSON values, in field order.
    SaveRecordFields ToFields() const;
    // Fields present with the right type are read; the others keep the starting values.
    static LocalSettingsData FromJson(JsonRecordReader& reader);
};
