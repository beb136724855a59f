#pragma once

#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"

namespace Engine {

// A sound player. Plays its assigned clip (looping for music), plays any clip once on top of that,
// and can be muted: a muted player keeps playing silently. Requests go to the backend by clip asset
// path; without a backend or an audio device everything is silent and nothing fails.
class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string Clip;  // asset path of the assigned clip
    bool Loop = false;
    bool PlayOnAwake = false;  // starts the clip the first time it is enabled

    // Starts the assigned clip from the beginning.
    void Play();
    // Plays `clipPath` once at `volumeScale` times the player's volume, over whatever plays.
    void PlayOneShot(const std::string& clipPath, float volumeScale = 1.0f);
    void Stop();
    bool Mute() const { return muted; }
    void SetMute(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);
    // The assigned clip was started and not stopped (a clip that is not looped counts until stopped).
    bool IsPlaying() const { return playing; }
    AudioSourceId Handle() const { return handle; }

protected:
    void OnEnable() override;

private:
    AudioSourceId handle;
    bool muted = false;
    float volume = 1;
    bool playing = false;
    bool playedOnAwake = false;
};

}  // namespace Engine
