#pragma once

#include "logic/audio/SoundEvent.h"
#include "platform/services/Events.h"

// A sound request hub. Code names a sound or a mute change here; whoever plays sounds subscribes to
// the events. A request nobody listens to is simply lost.
//
// Each level run has its own (its views' taps, stars, wins); the game scene passes its run's requests
// on to the game's hub, which the sound output, the menus and the mute settings use. A run beside the
// game (a look-ahead, a simulator worker) has nobody listening.
class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void PlayMusic();
    void PlaySound(SoundEvent audioEvent);
    void MuteMusic(bool value);
    void MuteSound(bool value);

    SimpleEvent<> OnMusicPlayEvent;
    SimpleEvent<SoundEvent> OnSoundPlayEvent;
    SimpleEvent<bool> OnMusicMuteEvent;
    SimpleEvent<bool> OnSoundMuteEvent;

    // The game's hub, heard by the sound output; used on the main thread only.
    static AudioPlayer& Game();
};
