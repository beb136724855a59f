/*
 * Holds the player's local settings in memory and keeps the audio player and the saved record in
 * step with them. Each setter changes the record first and saves last, so the save holds the new
 * value; the two mute setters tell the audio player in between.
 */
#include "logic/persistence/LocalSettings.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/persistence/SavingSystem.h"

LocalSettings::LocalSettings(std::optional<LocalSettingsData> loaded)
    : data(loaded ? *loaded : LocalSettingsData{}) {
    // Without a loaded record the audio player is left untouched.
    if (loaded) {
        AudioPlayer::Game().MuteMusic(data.MusicMute);
        AudioPlayer::Game().MuteSound(data.SoundsMute);
    }
}

void LocalSettings::SetMusicMute(bool isMute) {
    data.MusicMute = isMute;
    AudioPlayer::Game().MuteMusic(isMute);
    SaveChanges();
}

void LocalSettings::SetSoundsMute(bool isMute) {
    data.SoundsMute = isMute;
    AudioPlayer::Game().MuteSound(isMute);
    SaveChanges();
}

void LocalSettings::SetSuperHints(bool show) {
    data.SuperHints = show;
    SaveChanges();
}

void LocalSettings::SetVibration(bool on) {
    data.Vibration = on;
    SaveChanges();
}

void LocalSettings::SetReducedMotion(bool reduced) {
    data.ReducedMotion = reduced;
    SaveChanges();
}

// Writes the whole record, even when a setter was given the value already held.
void LocalSettings::SaveChanges() {
    SavingSystem<LocalSettingsData>::SaveJsonGameData(data);
}
