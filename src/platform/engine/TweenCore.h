#pragma once

// Internal: the state behind Tween and Sequence handles.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Tween.h"

namespace Engine::Detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // One loop, without the delay.
    virtual double Duration() const = 0;
    // All loops (infinite for endless ones), without the delay.
    double FullDuration() const;
    // Places the tween `t` seconds after its delay (clamped to its full duration); captures the start
    // values on the first call.
    void GotoTime(double t);
    // Back to the start values (when it has started), ready to play again.
    virtual void Rewind();
    // Every linked object still exists.
    bool LinksAlive() const;
    bool IsLinkedTo(ObjectId id) const;
    // Marks the tween ended; with `complete` jumps to its end and runs OnComplete first.
    void Kill(bool complete);

    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve;
    std::function<void()> onComplete;
    std::vector<ObjectId> links;

    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool inSequence = false;
    bool started = false;
    bool isSequence = false;
    double elapsed = 0;  // seconds since it began playing, the delay included
    std::uint64_t createdFrame = 0;

protected:
    // Captures start values.
    virtual void OnStart() = 0;
    // Shows one loop at `localTime` (0..Duration), played backwards when `reversed`.
    virtual void ShowLoop(double localTime, bool reversed, int loopIndex) = 0;
    float EasedFraction(double fraction) const;
};

// A tween of one value between start (read when it starts) and end.
class PropertyTween : public TweenCore {
public:
    double duration = 0;
    double Duration() const override { return duration; }

protected:
    void ShowLoop(double localTime, bool reversed, int loopIndex) override;
    virtual void Apply(float progress) = 0;
};

class Vec3Tween final : public PropertyTween {
public:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 from;
    Vec3 to;

protected:
    void OnStart() override { from = getter(); }
    void Apply(float progress) override;
};

class FloatTween final : public PropertyTween {
public:
    std::function<float()> getter;  // empty: `from` is fixed
    std::function<void(float)> setter;
    float from = 0;
    float to = 0;

protected:
    void OnStart() override {
        if (getter) {
            from = getter();
        }
    }
    void Apply(float progress) override { setter(from + (to - from) * progress); }
};

class ShakeTween final : public PropertyTween {
public:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;

protected:
    void OnStart() override;
    void Apply(float progress) override;

private:
    Vec3 origin;
    std::vector<Vec3> points;  // offsets from the origin, first and last zero
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { isSequence = true; }

    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };

    double Duration() const override { return length; }
    void Rewind() override;

    void Add(double at, std::shared_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds) { length += seconds; }

    std::vector<Item> items;
    double length = 0;
    double lastStart = 0;  // start of the last added step, for Join

protected:
    void OnStart() override {}
    void ShowLoop(double localTime, bool reversed, int loopIndex) override;

private:
    void ShowLocal(double localTime);
    int shownLoop = 0;
    double shownLocal = -1;  // nothing shown yet in this loop
};

}  // namespace Engine::Detail
