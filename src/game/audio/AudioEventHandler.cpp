/*
 * Carries the game-wide AudioPlayer's four events over to two audio sources, one for music and one
 * for effects. The first handler to wake claims the static instance, survives scene changes and is
 * the one that subscribes; teardown undoes both steps.
 */
#include "game/audio/AudioEventHandler.h"

#include "logic/audio/AudioPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void AudioEventHandler::Awake() {
    // A later handler leaves before it subscribes; otherwise each sound request would be played by
    // both. Its whole owner object goes, not just this component.
    if (AudioEventHandler* other = instance.Get(); other && other != this) {
        Engine::Destroy(&Owner());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(&Owner());
    // The handler lives until the process ends, so it never leaves these events.
    AudioPlayer::Game().OnMusicPlayEvent.Subscribe(this, &AudioEventHandler::PlayMusic);
    AudioPlayer::Game().OnSoundPlayEvent.Subscribe(this, &AudioEventHandler::PlaySound);
    AudioPlayer::Game().OnMusicMuteEvent.Subscribe(this, &AudioEventHandler::MuteMusic);
    AudioPlayer::Game().OnSoundMuteEvent.Subscribe(this, &AudioEventHandler::MuteSounds);
}

void AudioEventHandler::PlayMusic() {
    if (musicPlayer) {
        musicPlayer->Play();
    }
}

void AudioEventHandler::PlaySound(const SoundEvent& soundEvent) {
    const SoundData* data = audioDatabase.GetSound(soundEvent);
    // An event without an entry is logged and skipped, while a missing audio source below drops
    // the request silently.
    if (!data) {
        Log::Warning(Platform::Format("No data for '{0}' event", std::string(ToString(soundEvent))));
        return;
    }
    if (soundPlayer) {
        soundPlayer->PlayOneShot(data->audioClip, data->volume);
    }
}

void AudioEventHandler::MuteMusic(const bool& value) {
    if (musicPlayer) {
        musicPlayer->SetMute(value);
    }
}

void AudioEventHandler::MuteSounds(const bool& value) {
    if (soundPlayer) {
        soundPlayer->SetMute(value);
    }
}

void AudioEventHandler::OnDestroy() {
    // A rejected duplicate is destroyed too, but it never subscribed. Without this test it would
    // clear the instance that belongs to the surviving handler.
    if (instance.Get() != this) {
        return;
    }
    AudioPlayer::Game().OnMusicPlayEvent.Unsubscribe(this, &AudioEventHandler::PlayMusic);
    AudioPlayer::Game().OnSoundPlayEvent.Unsubscribe(this, &AudioEventHandler::PlaySound);
    AudioPlayer::Game().OnMusicMuteEvent.Unsubscribe(this, &AudioEventHandler::MuteMusic);
    AudioPlayer::Game().OnSoundMuteEvent.Unsubscribe(this, &AudioEventHandler::MuteSounds);
    instance.Reset();
}
