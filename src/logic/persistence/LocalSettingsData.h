#pragma once

#include <optional>

#include "logic/persistence/SaveRecordFields.h"

class JsonRecordReader;

// The saved sound settings (file "LocalSettingsData"), and whether the board shows which super
// element a large group will make (optional: files written before it simply lack it, and it is on).
struct LocalSettingsData {
    bool MusicMute = false;
    bool SoundsMute = false;
    bool SuperHints = true;
    bool Vibration = true;  // optional as well: older files lack it, and it is on
    // Shorter motion (no shakes, confetti or long flights); absent until the player sets it, and then
    // the game follows the platform's preference. Written only once set.
    std::optional<bool> ReducedMotion = std::nullopt;

    static constexpr const char* TypeName = "LocalSettingsData";

    // The fields as JSON values, in field order.
    SaveRecordFields ToFields() const;
    // Fields present with the right type are read; the others keep the starting values.
    static LocalSettingsData FromJson(JsonRecordReader& reader);
};
