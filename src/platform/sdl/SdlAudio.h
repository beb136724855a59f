#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Backend.h"

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer: clips (WAV or OGG, decoded once and kept) played on mixer channels, each
// channel owned by the source that started it. A source has one main clip (replaced by the next Play)
// and any number of overlapping one-shots; its volume and mute apply to all of them. Without an audio
// device everything is accepted and nothing is heard; a clip that cannot be loaded is logged once and
// plays as silence.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when a device is open.
    bool Available() const { return open; }

    void Preload(std::string_view clipPath);
    void Play(AudioSourceId source, std::string_view clipPath, bool loop, float volume);
    void PlayOneShot(AudioSourceId source, std::string_view clipPath, float volume);
    void Stop(AudioSourceId source);
    void SetMute(AudioSourceId source, bool muted);
    void SetVolume(AudioSourceId source, float volume);
    void Release(AudioSourceId source);

    // Channels of the source that are playing now (main clip included), for tests.
    int PlayingChannels(AudioSourceId source) const;

private:
    struct Voice {
        int Channel = -1;
        std::uint64_t Generation = 0;  // the channel's play count when this voice started on it
        float Volume = 1;              // the clip's own volume, times the source's
    };
    struct Source {
        float Volume = 1;
        bool Muted = false;
        Voice Main;
        std::vector<Voice> OneShots;
    };

    Mix_Chunk* Clip(std::string_view clipPath);
    // Starts the clip on a free channel (adding channels when all are busy); nothing when it cannot.
    Voice Start(Mix_Chunk* clip, int loops, const Source& source, float volume);
    bool IsLive(const Voice& voice) const;
    void ApplyVolume(const Voice& voice, const Source& source) const;
    void Halt(Voice& voice);

    bool open = false;
    bool audioSubsystem = false;
    std::map<std::string, Mix_Chunk*, std::less<>> clips;  // null: could not be loaded
    std::map<AudioSourceId, Source> sources;
    std::vector<std::uint64_t> channelGenerations;
};

}  // namespace Engine
