#pragma once

#include <optional>

#include "logic/persistence/LocalSettingsData.h"

// The saved sound settings. Every change is announced to the sound players and written back.
class LocalSettings {
public:
    // A loaded record is kept and both flags are announced at once (music, then sounds); without one,
    // both flags are false and nothing is announced.
    explicit LocalSettings(std::optional<LocalSettingsData> data);

    bool IsMusicMute() const { return data.MusicMute; }
    bool IsSoundMute() const { return data.SoundsMute; }
    bool ShowSuperHints() const { return data.SuperHints; }
    const LocalSettingsData& Data() const { return data; }

    void SetMusicMute(bool isMute);
    void SetSoundsMute(bool isMute);
    bool VibrationOn() const { return data.Vibration; }
    void SetVibration(bool on);
    // The player's choice of shorter motion; none until set (then the platform's preference holds).
    std::optional<bool> ReducedMotion() const { return data.ReducedMotion; }
    void SetReducedMotion(bool reduced);
    // Saves at once, like the sound settings.
    void SetSuperHints(bool show);

private:
    void SaveChanges();

    LocalSettingsData data;
};
