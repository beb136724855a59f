#include "logic/audio/AudioPlayer.h"

SimpleEvent<> AudioPlayer::OnMusicPlayEvent;
SimpleEvent<SoundEvent> AudioPlayer::OnSoundPlayEvent;
SimpleEvent<bool> AudioPlayer::OnMusicMuteEvent;
SimpleEvent<bool> AudioPlayer::OnSoundMuteEvent;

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
