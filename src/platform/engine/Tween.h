#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"

namespace Engine {

class Object;
namespace Detail {
class TweenCore;
class SequenceCore;
}  // namespace Detail

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the first values
    Yoyo      // every second loop plays backwards
};

// A handle on a running tween or sequence. Copies refer to the same tween. A default handle, or one
// whose tween ended, is inactive and ignores every call. Tweens start playing in the frame they are
// created (at elapsed time 0) and advance once per frame after the components' LateUpdate; they die
// silently (no callbacks) when an object they animate is destroyed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : core(std::move(core)) {}

    // Settings; call them in the frame the tween is made.
    Tween& SetEase(Ease ease);
    // Eases with a curve: the time fraction 0..1 is mapped onto the curve's key range and its value
    // is the progress fraction.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(double seconds);
    // `loops` plays in all; -1 without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the tween plays to its end (not when killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    // The tween also dies when this object (or component) is destroyed.
    Tween& SetLink(const Object& object);

    // Stops the tween; with `complete` it first jumps to its end (and runs OnComplete).
    void Kill(bool complete = false);
    // Still playing or waiting: not ended, not killed.
    bool IsActive() const;
    void Pause();
    void Play();
    // One loop's duration, without the delay.
    double Duration() const;
    // Seconds played so far (after the delay, loops included).
    double Elapsed() const;

    bool IsValid() const { return core != nullptr; }
    const std::shared_ptr<Detail::TweenCore>& Core() const { return core; }

protected:
    std::shared_ptr<Detail::TweenCore> core;
};

// A timeline of tweens, pauses and callbacks that plays as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::SequenceCore> core);

    // Adds a tween at the current end.
    Sequence& Append(const Tween& tween);
    // Adds a tween starting at the same moment as the previously added step.
    Sequence& Join(const Tween& tween);
    // Adds a tween at an absolute time of the sequence.
    Sequence& Insert(double atSeconds, const Tween& tween);
    // Lengthens the sequence by a pause.
    Sequence& AppendInterval(double seconds);
    // Adds a callback at the current end.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double atSeconds, std::function<void()> callback);

    // Setting wrappers returning the sequence, so chains keep the type.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& SetLink(const Object& object) {
        Tween::SetLink(object);
        return *this;
    }

private:
    Detail::SequenceCore* SequenceState() const;
};

}  // namespace Engine
