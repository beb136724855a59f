/*
 * Turns a play time into values on objects. GotoTime has the start values read on its first call,
 * works out the loop and the time inside it, and hands both to ShowLoop. A property tween eases
 * that time into a fraction and calls its setter, while a sequence calls GotoTime on its children
 * with their own local times.
 */
#include "platform/engine/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/services/Random.h"

namespace Engine::Detail {

namespace {

constexpr double Epsilon = 1e-9;

// Which loop `t` falls in and where inside it; the end of the last loop stays in that loop.
void SplitLoops(double t, double duration, int loops, int& loopIndex, double& local) {
    if (duration <= 0) {
        loopIndex = loops > 0 ? loops - 1 : 0;
        local = 0;
        return;
    }
    double index = std::floor((t + Epsilon) / duration);
    if (loops > 0) {
        index = std::min(index, static_cast<double>(loops - 1));
    }
    index = std::max(index, 0.0);
    loopIndex = static_cast<int>(index);
    // With duration 2 and 3 loops, t = 3 gives loop 1 at 1, and t = 6 gives loop 2 at 2. The clamp
    // catches a slightly negative rest when Epsilon has pushed `t` into the next loop.
    local = std::clamp(t - index * duration, 0.0, duration);
}

}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) {
        // An endless tween of zero length counts as 0, so it completes instead of running forever.
        return Duration() > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return Duration() * std::max(1, loops);
}

float TweenCore::EasedFraction(double fraction) const {
    const auto t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (useCurve && !curve.Empty()) {
        const float first = curve.Keys().front().Time;
        const float last = curve.Keys().back().Time;
        return curve.Evaluate(first + (last - first) * t);
    }
    return Evaluate(ease, t);
}

void TweenCore::GotoTime(double t) {
    if (!started) {
        started = true;
        OnStart();
    }
    const double duration = Duration();
    const double full = FullDuration();
    if (std::isfinite(full)) {
        t = std::min(t, full);
    }
    int loopIndex = 0;
    double local = 0;
    SplitLoops(std::max(0.0, t), duration, loops, loopIndex, local);
    // Loops count from 0, so a yoyo tween with 2 loops ends back at its start.
    const bool reversed = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    ShowLoop(duration > 0 ? local : 0, reversed, loopIndex);
}

void TweenCore::Rewind() {
    if (started) {
        ShowLoop(0, false, 0);
    }
    // `started` stays true, so a replay uses the start values read the first time. Clearing
    // `completed` lets a sequence run the child's onComplete again in its next loop.
    completed = false;
}

bool TweenCore::LinksAlive() const {
    return std::all_of(links.begin(), links.end(), [](ObjectId id) { return IsAlive(id); });
}

bool TweenCore::IsLinkedTo(ObjectId id) const {
    return std::find(links.begin(), links.end(), id) != links.end();
}

void TweenCore::Kill(bool complete) {
    if (killed || completed) {
        return;
    }
    // Setters may hold plain pointers to their objects, so nothing is shown once a link is gone.
    if (complete && LinksAlive()) {
        const double full = FullDuration();
        GotoTime(std::isfinite(full) ? full : Duration());
        // Set before the callback, so a Kill made from inside it returns at the check above.
        completed = true;
        if (onComplete) {
            onComplete();
        }
    }
    killed = true;
}

// [SECTION] property tweens

void PropertyTween::ShowLoop(double localTime, bool reversed, int) {
    double fraction = duration > 0 ? localTime / duration : 1.0;
    if (reversed) {
        // Mirrored before easing, so the way back retraces the same values: 0.25 reversed shows
        // what 0.75 shows forwards.
        fraction = 1.0 - fraction;
    }
    Apply(EasedFraction(fraction));
}

void Vec3Tween::Apply(float p) {
    setter({from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, from.z + (to.z - from.z) * p});
}

void ShakeTween::OnStart() {
    origin = getter();
    // Vibrato 10 over 0.5 s gives 5 segments and 6 points. At least 2 segments are kept, so there
    // is a middle point and the fade below never divides by zero.
    const int segments = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    points.assign(static_cast<size_t>(segments) + 1, Vec3{});
    // With no randomness the shake goes back and forth along the strength's diagonal and draws nothing
    // at all; otherwise each turn is bent by up to `randomness` degrees, drawn from the presentation
    // source so a shake never changes a seeded game.
    float angle = randomness > 0 ? Random::Presentation().Range(0.0f, 360.0f) : 45.0f;
    for (int i = 1; i < segments; ++i) {
        const float magnitude =
            fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1) : 1.0f;
        float dx = 1;
        float dy = 1;
        if (randomness > 0) {
            const float radians = angle * 3.14159265358979f / 180.0f;
            dx = std::cos(radians);
            dy = std::sin(radians);
            angle += 180.0f + Random::Presentation().Range(-randomness, randomness);
        } else if (i % 2 == 0) {
            dx = -1;
            dy = -1;
        }
        points[static_cast<size_t>(i)] = {dx * strength.x * magnitude, dy * strength.y * magnitude, 0};
    }
}

void ShakeTween::Apply(float progress) {
    const size_t segments = points.size() - 1;
    const float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // Progress 1 would index past the last segment; the cap gives f = 1 there, which lands on the
    // closing zero offset.
    const size_t index = std::min(static_cast<size_t>(scaled), segments - 1);
    const float f = scaled - static_cast<float>(index);
    const Vec3& a = points[index];
    const Vec3& b = points[index + 1];
    Vec3 position{origin.x + a.x + (b.x - a.x) * f, origin.y + a.y + (b.y - a.y) * f, origin.z};
    if (snapping) {
        position = {std::round(position.x), std::round(position.y), std::round(position.z)};
    }
    setter(position);
}

// [SECTION] sequences

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    tween->inSequence = true;
    // Fixed when the tween is added, so delay and loops must be set before. An endless child
    // counts as one loop, as infinity would leave the sequence without an end.
    const double childLength =
        tween->delay + (std::isfinite(tween->FullDuration()) ? tween->FullDuration() : tween->Duration());
    length = std::max(length, at + childLength);
    lastStart = at;
    items.push_back({at, std::move(tween), {}});
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    length = std::max(length, at);
    lastStart = at;
    items.push_back({at, nullptr, std::move(callback)});
}

void SequenceCore::ShowLocal(double local) {
    for (size_t i = 0; i < items.size() && !killed; ++i) {
        const Item& item = items[i];
        // With 0.9 shown last and 1.1 now, a callback at 1.0 runs; the next frame starts from 1.1
        // and passes it by.
        if (item.callback) {
            // Runs once, in the frame whose time first reaches it.
            if (shownLocal + Epsilon < item.start && item.start <= local + Epsilon) {
                const std::function<void()> callback = item.callback;
                callback();
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed || local + Epsilon < item.start + child.delay) {
            continue;
        }
        if (!child.LinksAlive()) {
            killed = true;  // the sequence dies with the objects it animates
            return;
        }
        const double childFull =
            std::isfinite(child.FullDuration()) ? child.FullDuration() : child.Duration();
        // Finished children are still placed each frame, so where two begun children set the same
        // value, the one added later wins.
        const double childTime = std::min(local - item.start - child.delay, childFull);
        child.GotoTime(std::max(0.0, childTime));
        if (childTime >= childFull - Epsilon && !child.completed) {
            child.completed = true;
            if (child.onComplete) {
                child.onComplete();
            }
        }
    }
    shownLocal = local;
}

void SequenceCore::ShowLoop(double localTime, bool, int loopIndex) {
    while (shownLoop < loopIndex && !killed) {
        ShowLocal(length);  // finish the previous loop: its remaining callbacks run
        if (killed) {
            return;
        }
        // Last to first, so the earliest start value is written last: after 0 to 5 and 5 to 9, the
        // object goes to 5 and then 0.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween) {
                it->tween->Rewind();
            }
        }
        ++shownLoop;
        shownLocal = -1;
    }
    ShowLocal(localTime);
}

void SequenceCore::Rewind() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) {
            it->tween->Rewind();
        }
    }
    // Lets a nested sequence replay from its first loop; a stale count would keep ShowLoop from
    // rewinding the children between loops.
    shownLoop = 0;
    shownLocal = -1;
    completed = false;
}

}  // namespace Engine::Detail
