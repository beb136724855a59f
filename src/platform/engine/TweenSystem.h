#pragma once

// Internal: the tweens part of the engine. Game code uses Tweens, Tween and Sequence.

#include <memory>
#include <vector>

#include "platform/engine/Ease.h"

namespace Engine::Detail {

class TweenCore;

// Holds the running tweens and sequences and advances each once per frame, in the tween phase after
// the components' LateUpdate. A tween made in a frame shows its start values in that frame; ended
// ones (completed, killed, or whose linked object is gone) leave at the end of the phase.
class TweenSystem {
public:
    static TweenSystem& Get();

    // Starts a new tween in this frame, with the default ease.
    void Add(const std::shared_ptr<TweenCore>& tween);
    // The tween phase of a frame `dt` seconds long.
    void Advance(double dt);
    // Every tween not yet removed, in creation order (ended ones included until the next phase).
    const std::vector<std::shared_ptr<TweenCore>>& All() const { return tweens; }
    // Some tween moves something now: not ended, not paused.
    bool AnyRunning() const;
    void Reserve(size_t count) { tweens.reserve(count); }
    Ease DefaultEase() const { return defaultEase; }
    void SetDefaultEase(Ease ease) { defaultEase = ease; }
    void Reset();

private:
    TweenSystem() = default;
    ~TweenSystem() = delete;

    std::vector<std::shared_ptr<TweenCore>> tweens;
    Ease defaultEase = Ease::OutQuad;
};

}  // namespace Engine::Detail
