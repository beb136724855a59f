#pragma once

#include "game/audio/SoundDatabase.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"

// The one long-lived sound handler: plays the requested sounds from the database on its effects
// player, the music on its music player, and applies the mute settings. A second one removes itself.
class AudioEventHandler : public Engine::Component {
public:
    Engine::AudioSource* musicPlayer = nullptr;
    Engine::AudioSource* soundPlayer = nullptr;
    SoundDatabase audioDatabase;

    static AudioEventHandler* Instance() { return instance.Get(); }

protected:
    void Awake() override;
    // Only when the whole engine is torn down (tests, tools); in the game it lives to the end.
    void OnDestroy() override;

private:
    void PlayMusic();
    void PlaySound(const SoundEvent& soundEvent);
    void MuteMusic(const bool& value);
    void MuteSounds(const bool& value);

    static inline Engine::Ref<AudioEventHandler> instance;
};
