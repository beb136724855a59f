/*
 * Keeps a sound player's settings and forwards its requests to the current backend under a unique
 * handle. State is recorded even when no backend is installed, and Play sends the stored mute and
 * volume along with the clip. The handle is released on destruction.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>

namespace Engine {

namespace {

// Handles are never reused in a run, so a late request for a gone source cannot reach a new one.
AudioSourceId NextHandle() {
    static AudioSourceId next = 1;
    return next++;
}

}  // namespace

AudioSource::AudioSource() : handle(NextHandle()) {}

// A copy takes a fresh handle, so stopping or destroying it leaves the original's sound alone. The
// playing and playedOnAwake flags are not copied, so the copy can start on its own first enable.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      Clip(other.Clip),
      Loop(other.Loop),
      PlayOnAwake(other.PlayOnAwake),
      handle(NextHandle()),
      muted(other.muted),
      volume(other.volume) {}

AudioSource::~AudioSource() {
    if (Backend* backend = CurrentBackend()) {
        backend->AudioRelease(handle);
    }
}

void AudioSource::OnEnable() {
    // The flag limits this to the first enable; disabling and enabling again does not restart the
    // clip.
    if (PlayOnAwake && !playedOnAwake) {
        playedOnAwake = true;
        Play();
    }
}

void AudioSource::Play() {
    // Set before the checks, so IsPlaying reports true even with no clip or backend.
    playing = true;
    if (Clip.empty()) {
        return;
    }
    if (Backend* backend = CurrentBackend()) {
        // Mute goes first so that a muted source is not heard as the clip starts.
        backend->AudioSetMute(handle, muted);
        backend->AudioPlay(handle, Clip, Loop, volume);
    }
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    if (clipPath.empty()) {
        return;
    }
    if (Backend* backend = CurrentBackend()) {
        backend->AudioSetMute(handle, muted);
        backend->AudioPlayOneShot(handle, clipPath, volumeScale);
    }
}

void AudioSource::Stop() {
    playing = false;
    if (Backend* backend = CurrentBackend()) {
        backend->AudioStop(handle);
    }
}

void AudioSource::SetMute(bool value) {
    muted = value;
    if (Backend* backend = CurrentBackend()) {
        backend->AudioSetMute(handle, muted);
    }
}

void AudioSource::SetVolume(float value) {
    // Keeps the stored volume in 0 to 1: 1.5 becomes 1.
    volume = std::clamp(value, 0.0f, 1.0f);
    if (Backend* backend = CurrentBackend()) {
        backend->AudioSetVolume(handle, volume);
    }
}

}  // namespace Engine
