#pragma once

#include "logic/audio/SoundEvent.h"
#include "platform/services/Events.h"

// The sound request hub. Game code names a sound or a mute change here; whoever plays sounds
// subscribes to the events. A request nobody listens to is simply lost.
class AudioPlayer {
public:
    static void PlayMusic();
    static void PlaySound(SoundEvent audioEvent);
    static void MuteMusic(bool value);
    static void MuteSound(bool value);

    static SimpleEvent<> OnMusicPlayEvent;
    static SimpleEvent<SoundEvent> OnSoundPlayEvent;
    static SimpleEvent<bool> OnMusicMuteEvent;
    static SimpleEvent<bool> OnSoundMuteEvent;
};
