/*
 * Passes calls made on handles to the shared core behind them, so a setting made through one copy
 * shows in the others. The setters do nothing without a core and return the handle for chaining.
 * The sequence methods place steps on a timeline by start time, and take them only until the
 * sequence is first shown.
 */
#include "platform/engine/Tween.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/TweenCore.h"
#include "platform/services/Log.h"

namespace Engine {

namespace {

bool Live(const std::shared_ptr<Detail::TweenCore>& core) {
    return core && !core->killed && !core->completed;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (core) {
        core->ease = ease;
        core->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (core) {
        core->curve = curve;
        core->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (core) {
        core->delay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
        // A negative count becomes -1 (endless) and 0 becomes 1, so -5 plays without end and 0
        // plays once.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
        // SequenceCore::ShowLoop ignores its reversed flag, so the stored type goes back to
        // Restart to match what plays.
        if (core->isSequence && type == LoopType::Yoyo) {
            Log::Warning("Sequences loop by restarting; yoyo loops are played as restarts");
            core->loopType = LoopType::Restart;
        }
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (core) {
        // Links add up, and one destroyed object among them is enough to end the tween.
        core->links.push_back(object.Id());
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (Live(core)) {
        core->Kill(complete);
    }
}

bool Tween::IsActive() const {
    // The links are asked here because `killed` is not set until a tween phase notices the
    // destroyed object.
    return Live(core) && core->LinksAlive();
}

void Tween::Pause() {
    if (core) {
        core->paused = true;
    }
}

void Tween::Play() {
    if (core) {
        core->paused = false;
    }
}

double Tween::Duration() const {
    return core ? core->Duration() : 0.0;
}

double Tween::Elapsed() const {
    // With delay 2, elapsed 1.5 gives 0 and elapsed 3 gives 1.
    return core ? std::max(0.0, core->elapsed - core->delay) : 0.0;
}

Sequence::Sequence(std::shared_ptr<Detail::SequenceCore> sequence) : Tween(std::move(sequence)) {}

Detail::SequenceCore* Sequence::SequenceState() const {
    return core && core->isSequence ? static_cast<Detail::SequenceCore*>(core.get()) : nullptr;
}

namespace {

bool Usable(const Detail::SequenceCore* sequence, const Tween& tween) {
    if (sequence == nullptr || !tween.IsValid()) {
        return false;
    }
    // Add sets `inSequence`, so a second sequence cannot take the same tween and play it twice.
    if (tween.Core()->inSequence || tween.Core().get() == sequence) {
        Log::Warning("A tween can be added to one sequence only, once");
        return false;
    }
    if (sequence->started) {
        Log::Warning("Steps added to a sequence that is already playing are ignored");
        return false;
    }
    return true;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Detail::SequenceCore* sequence = SequenceState();
    if (Usable(sequence, tween)) {
        sequence->Add(sequence->length, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Detail::SequenceCore* sequence = SequenceState();
    if (Usable(sequence, tween)) {
        // After a 2 s and a 1 s Append, `lastStart` is 2 and `length` is 3, so a joined tween
        // starts at 2.
        sequence->Add(sequence->lastStart, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
    Detail::SequenceCore* sequence = SequenceState();
    if (Usable(sequence, tween)) {
        sequence->Add(std::max(0.0, atSeconds), tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (Detail::SequenceCore* sequence = SequenceState(); sequence != nullptr && !sequence->started) {
        // Taken before the length grows, so a following Join starts together with the pause, not
        // after it.
        sequence->lastStart = sequence->length;
        sequence->AddInterval(std::max(0.0, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Detail::SequenceCore* sequence = SequenceState(); sequence != nullptr && !sequence->started) {
        sequence->AddCallback(sequence->length, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> callback) {
    if (Detail::SequenceCore* sequence = SequenceState(); sequence != nullptr && !sequence->started) {
        // A time past the end lengthens the sequence.
        sequence->AddCallback(std::max(0.0, atSeconds), std::move(callback));
    }
    return *this;
}

}  // namespace Engine
