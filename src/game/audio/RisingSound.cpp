#include "game/audio/RisingSound.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/LocalSettings.h"

void RisingSound::Awake() {
    afterMatch = ScopedSubscription(run.Events.AfterMatch, this, &RisingSound::OnAfterMatch);
    resetSelected =
        ScopedSubscription(run.Events.ResetSelectedTiles, this, &RisingSound::OnResetSelectedTiles);
    // The sound switch also works mid-level (the pause dialog has one): it governs these notes too.
    soundMute = ScopedSubscription(AudioPlayer::Game().OnSoundMuteEvent, this, &RisingSound::OnSoundMute);
}

void RisingSound::Start() {
    volume = Settings::LocalSettings().IsSoundMute() ? 0.0f : 1.0f;
}

void RisingSound::OnDestroy() {
    afterMatch.Reset();
    resetSelected.Reset();
    soundMute.Reset();
}

void RisingSound::Update() {
    if (timer.IsDone()) {
        index = 0;
    }
}

void RisingSound::Play() {
    // An empty clip list is a content fault: nothing to play, nothing to break.
    if (clips.empty()) {
        return;
    }
    const std::string& clip = clips[static_cast<size_t>(index) % clips.size()];
    timer = Timer(run.GameClock(), resetInterval, false);
    index = (index + 1) % static_cast<int>(clips.size());
    if (audioSource) {
        audioSource->PlayOneShot(clip, volume);
    }
}
