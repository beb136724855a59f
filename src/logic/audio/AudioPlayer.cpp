/*
 * Each request method raises its matching event and does nothing else; Game creates the shared hub
 * on its first call.
 */
#include "logic/audio/AudioPlayer.h"

AudioPlayer& AudioPlayer::Game() {
    static AudioPlayer game;
    return game;
}

void AudioPlayer::PlayMusic() {
    OnMusicPlayEvent.Invoke();
}

void AudioPlayer::PlaySound(SoundEvent audioEvent) {
    OnSoundPlayEvent.Invoke(audioEvent);
}

void AudioPlayer::MuteMusic(bool value) {
    OnMusicMuteEvent.Invoke(value);
}

void AudioPlayer::MuteSound(bool value) {
    OnSoundMuteEvent.Invoke(value);
}
