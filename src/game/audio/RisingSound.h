#pragma once

#include <string>
#include <vector>

#include "logic/util/Timer.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/services/Events.h"

class RunContext;

// The match sound that climbs one clip per match in quick succession and starts over after a pause
// or when a selection is dropped. Silent while the sound setting is off, also when it changes mid-level.
class RisingSound : public Engine::Component {
public:
    explicit RisingSound(RunContext& run) : run(run) {}

    Engine::AudioSource* audioSource = nullptr;
    float volume = 1;
    float resetInterval = 2;
    std::vector<std::string> clips;

    void Play();
    int Index() const { return index; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAfterMatch() { Play(); }
    void OnResetSelectedTiles() { index = 0; }
    void OnSoundMute(const bool& muted) { volume = muted ? 0.0f : 1.0f; }

    int index = 0;
    Timer timer = Timer::Off();
    ScopedSubscription afterMatch;
    ScopedSubscription resetSelected;
    ScopedSubscription soundMute;

    RunContext& run;
};
