/*
 * Keeps one list of tweens and moves it forward once per frame. Advance adds the frame time, shows
 * the tweens that are past their delay, completes those that reach their end, and only then erases
 * the ended ones. Tweens taken into a sequence are dropped too, as the sequence holds and drives
 * them.
 */
#include "platform/engine/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/TweenCore.h"

namespace Engine::Detail {

TweenSystem& TweenSystem::Get() {
    // Never destroyed: tween handles may outlive every scene.
    static TweenSystem* system = new TweenSystem();
    return *system;
}

void TweenSystem::Add(const std::shared_ptr<TweenCore>& tween) {
    tween->createdFrame = Time::FrameCount();
    // Overwrites the ease, so a tween that needs another must set it after Add.
    tween->ease = defaultEase;
    tweens.push_back(tween);
}

void TweenSystem::Advance(double dt) {
    constexpr double epsilon = 1e-9;
    const std::uint64_t frame = Time::FrameCount();
    // By index: callbacks may add tweens (they show their start values in this phase), and nothing
    // leaves the list before the end of the phase.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // The core stays put when a callback's Add makes the list reallocate, so this pointer
        // remains good.
        TweenCore* tween = tweens[i].get();
        if (tween->killed || tween->completed || tween->inSequence || tween->paused) {
            continue;
        }
        if (!tween->LinksAlive()) {
            tween->killed = true;
            continue;
        }
        if (frame != tween->createdFrame) {
            tween->elapsed += dt;
        }
        const double t = tween->elapsed - tween->delay;
        // GotoTime is not called during the delay, so start values are read when it ends.
        if (t < -epsilon) {
            continue;
        }
        const double full = tween->FullDuration();
        if (std::isfinite(full) && t >= full - epsilon) {
            tween->GotoTime(full);
            // Checked again because a sequence can be killed by its own callbacks inside GotoTime.
            if (!tween->killed && !tween->completed) {
                tween->completed = true;
                if (tween->onComplete) {
                    tween->onComplete();
                }
            }
        } else {
            tween->GotoTime(std::max(0.0, t));
        }
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const std::shared_ptr<TweenCore>& t) {
                                    return t->killed || t->completed || t->inSequence;
                                }),
                 tweens.end());
}

bool TweenSystem::AnyRunning() const {
    return std::any_of(tweens.begin(), tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->killed && !t->completed && !t->paused && !t->inSequence;
    });
}

void TweenSystem::Reset() {
    tweens.clear();
    defaultEase = Ease::OutQuad;
}

}  // namespace Engine::Detail
