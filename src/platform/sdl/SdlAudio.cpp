/*
 * Turns requests made per source into SDL_mixer channel calls. Play and PlayOneShot get the
 * decoded clip from Clip, which loads it on first use, and pass it to Start, which picks an idle
 * channel and returns a Voice. A Voice pairs a channel with that channel's generation number, so
 * when the channel is reused older voices no longer match; later halts and volume changes ask
 * IsLive first and so never touch another source's sound. With no device open, Clip returns null
 * and no voice is started.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/TextFormat.h"

namespace Engine {

namespace {

// Start doubles the channel count whenever all are busy: 32, 64, 128, 256, then no further.
constexpr int FirstChannels = 32;
constexpr int MostChannels = 256;

// NaN and infinity become silence; std::clamp alone would let NaN through to the rounding in
// ApplyVolume.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Platform::Format("No audio device ({0}); the game plays silently", SDL_GetError()));
        return;
    }
    // Set before the device is opened, so the destructor shuts the subsystem down even if opening
    // fails below.
    audioSubsystem = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(
            Platform::Format("OGG clips cannot be decoded ({0}); WAV clips still play", Mix_GetError()));
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(Platform::Format("No audio device ({0}); the game plays silently", Mix_GetError()));
        return;
    }
    open = true;
    // The mixer reports how many channels it really has; the size of this vector serves as the
    // channel count from here on.
    channelGenerations.assign(static_cast<size_t>(Mix_AllocateChannels(FirstChannels)), 0);
}

SdlAudio::~SdlAudio() {
    if (open) {
        // Channels stop before their clips are freed, so nothing is mixed from released memory.
        Mix_HaltChannel(-1);
        for (auto& [path, clip] : clips) {
            if (clip != nullptr) {
                Mix_FreeChunk(clip);
            }
        }
        clips.clear();
        Mix_CloseAudio();
    }
    if (audioSubsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudio::Clip(std::string_view clipPath) {
    if (!open || clipPath.empty()) {
        return nullptr;
    }
    // A null entry is returned as well, so a file that failed once is neither read nor logged
    // again.
    auto found = clips.find(clipPath);
    if (found != clips.end()) {
        return found->second;
    }
    const std::string file = Platform::Resources::AssetPath(clipPath).string();
    Mix_Chunk* clip = Mix_LoadWAV(file.c_str());  // WAV or OGG, told apart by content
    if (clip == nullptr) {
        Log::Warning(Platform::Format("Sound clip not found or unreadable: {0} ({1}); it plays as silence",
                                      clipPath, Mix_GetError()));
    }
    clips.emplace(std::string(clipPath), clip);
    return clip;
}

bool SdlAudio::IsLive(const Voice& voice) const {
    // The bounds test comes first because a default voice has channel -1. Example: a voice holds
    // channel 3 at generation 5; once another sound starts there the generation is 6, and the old
    // voice is dead although channel 3 is playing.
    return voice.Channel >= 0 && static_cast<size_t>(voice.Channel) < channelGenerations.size() &&
           channelGenerations[static_cast<size_t>(voice.Channel)] == voice.Generation &&
           Mix_Playing(voice.Channel) != 0;
}

void SdlAudio::ApplyVolume(const Voice& voice, const Source& source) const {
    // Muting leaves both stored volumes alone, so unmuting restores the level. Example: clip 1.0
    // times source 0.5 gives 64 of the mixer's 128.
    const float level = source.Muted ? 0.0f : Clamp01(voice.Volume) * Clamp01(source.Volume);
    Mix_Volume(voice.Channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

SdlAudio::Voice SdlAudio::Start(Mix_Chunk* clip, int loops, const Source& source, float volume) {
    int channel = -1;
    for (size_t c = 0; c < channelGenerations.size(); ++c) {
        if (Mix_Playing(static_cast<int>(c)) == 0) {
            channel = static_cast<int>(c);
            break;
        }
    }
    if (channel < 0) {
        const int count = static_cast<int>(channelGenerations.size());
        if (count >= MostChannels) {
            return {};  // far more sounds at once than anyone can hear: drop this one
        }
        channelGenerations.resize(
            static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, MostChannels))), 0);
        // The first added channel has the old count as its index: growing from 32 to 64 gives
        // channel 32.
        channel = count;
    }
    // Raising the generation makes every earlier voice on this channel stale.
    Voice voice{channel, ++channelGenerations[static_cast<size_t>(channel)], volume};
    ApplyVolume(voice, source);  // before it starts, so no sample plays at the channel's old volume
    if (Mix_PlayChannel(channel, clip, loops) < 0) {
        return {};
    }
    return voice;
}

// A stale voice is only cleared, because its channel may now belong to another sound.
void SdlAudio::Halt(Voice& voice) {
    if (IsLive(voice)) {
        Mix_HaltChannel(voice.Channel);
    }
    voice = {};
}

void SdlAudio::Preload(std::string_view clipPath) {
    Clip(clipPath);
}

void SdlAudio::Play(AudioSourceId source, std::string_view clipPath, bool loop, float volume) {
    Source& state = sources[source];
    state.Volume = volume;
    // The old main clip stops even if the new one cannot be loaded.
    Halt(state.Main);
    // The volume belongs to the source, so one-shots still sounding take the new level too.
    for (const Voice& shot : state.OneShots) {
        if (IsLive(shot)) {
            ApplyVolume(shot, state);
        }
    }
    if (Mix_Chunk* clip = Clip(clipPath)) {
        // SDL_mixer counts repeats: -1 loops until halted, 0 plays once.
        state.Main = Start(clip, loop ? -1 : 0, state, 1.0f);
    }
}

void SdlAudio::PlayOneShot(AudioSourceId source, std::string_view clipPath, float volume) {
    Source& state = sources[source];
    // Finished shots are dropped here, which keeps the list from growing with every call.
    std::erase_if(state.OneShots, [this](const Voice& shot) { return !IsLive(shot); });
    if (Mix_Chunk* clip = Clip(clipPath)) {
        Voice shot = Start(clip, 0, state, volume);
        if (shot.Channel >= 0) {
            state.OneShots.push_back(shot);
        }
    }
}

void SdlAudio::Stop(AudioSourceId source) {
    // Uses find, so stopping an unknown source does not create an entry. Volume and mute survive a
    // stop.
    auto found = sources.find(source);
    if (found == sources.end()) {
        return;
    }
    Halt(found->second.Main);
    for (Voice& shot : found->second.OneShots) {
        Halt(shot);
    }
    found->second.OneShots.clear();
}

void SdlAudio::SetMute(AudioSourceId source, bool muted) {
    // Creates the entry if needed, so a mute set before the first Play still counts. Muted voices
    // keep running at level 0.
    Source& state = sources[source];
    state.Muted = muted;
    if (IsLive(state.Main)) {
        ApplyVolume(state.Main, state);
    }
    for (const Voice& shot : state.OneShots) {
        if (IsLive(shot)) {
            ApplyVolume(shot, state);
        }
    }
}

void SdlAudio::SetVolume(AudioSourceId source, float volume) {
    Source& state = sources[source];
    state.Volume = volume;
    SetMute(source, state.Muted);  // applies the new level to every live voice
}

void SdlAudio::Release(AudioSourceId source) {
    // Stop must come first: erasing only forgets the voices, and a looping clip would play on with
    // nothing left to halt it.
    Stop(source);
    sources.erase(source);
}

int SdlAudio::PlayingChannels(AudioSourceId source) const {
    auto found = sources.find(source);
    if (found == sources.end()) {
        return 0;
    }
    // Muted voices count as well, since their channels are still playing.
    int count = IsLive(found->second.Main) ? 1 : 0;
    for (const Voice& shot : found->second.OneShots) {
        count += IsLive(shot) ? 1 : 0;
    }
    return count;
}

}  // namespace Engine
