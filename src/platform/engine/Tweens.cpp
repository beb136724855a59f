/*
 * Builds tweens for objects and controls them as a group. The property factories bind a setter,
 * and usually a getter, to the target, register the core with TweenSystem and return a handle. The
 * bound functions hold plain pointers, so the link to the target is what stops a tween from
 * touching a destroyed object. Killing and counting walk the system's list, where ended tweens
 * stay until a tween phase removes them.
 */
#include "platform/engine/Tweens.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TweenCore.h"
#include "platform/engine/TweenSystem.h"

namespace Engine {

namespace {

// Call it once per core, as Add does not look for duplicates. A negative duration becomes 0, which
// makes the tween finish as soon as it starts.
template <typename Core>
std::shared_ptr<Core> Register(std::shared_ptr<Core> core, const Object* link, double duration) {
    core->duration = std::max(0.0, duration);
    if (link != nullptr) {
        core->links.push_back(link->Id());
    }
    Detail::TweenSystem::Get().Add(core);
    return core;
}

// The two member pointers choose the property. `from` is not set here, since OnStart fills it
// through the getter.
Tween Vec3Of(GameObject& target, Vec3 to, double duration, Vec3 (GameObject::*get)() const,
             void (GameObject::*set)(Vec3)) {
    auto core = std::make_shared<Detail::Vec3Tween>();
    GameObject* object = &target;
    core->getter = [object, get]() { return (object->*get)(); };
    core->setter = [object, set](Vec3 value) { (object->*set)(value); };
    core->to = to;
    return Tween(Register(core, &target, duration));
}

}  // namespace

Tween Tweens::Move(GameObject& target, Vec3 to, double duration) {
    return Vec3Of(target, to, duration, &GameObject::Position, &GameObject::SetPosition);
}

Tween Tweens::LocalMove(GameObject& target, Vec3 to, double duration) {
    return Vec3Of(target, to, duration, &GameObject::LocalPosition, &GameObject::SetLocalPosition);
}

Tween Tweens::Scale(GameObject& target, Vec3 to, double duration) {
    return Vec3Of(target, to, duration, &GameObject::LocalScale, &GameObject::SetLocalScale);
}

Tween Tweens::Scale(GameObject& target, float uniform, double duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Fade(SpriteRenderer& target, float alpha, double duration) {
    auto core = std::make_shared<Detail::FloatTween>();
    SpriteRenderer* sprite = &target;
    core->getter = [sprite]() { return sprite->Alpha(); };
    core->setter = [sprite](float value) { sprite->SetAlpha(value); };
    core->to = alpha;
    return Tween(Register(core, &target, duration));
}

Tween Tweens::Fade(Graphic& target, float alpha, double duration) {
    auto core = std::make_shared<Detail::FloatTween>();
    Graphic* graphic = &target;
    core->getter = [graphic]() { return graphic->Alpha(); };
    core->setter = [graphic](float value) { graphic->SetAlpha(value); };
    core->to = alpha;
    return Tween(Register(core, &target, duration));
}

Tween Tweens::AnchorPosX(RectTransform& target, float x, double duration) {
    auto core = std::make_shared<Detail::FloatTween>();
    RectTransform* rect = &target;
    core->getter = [rect]() { return rect->AnchoredPosition.x; };
    // Writes x alone, so changes made to y during the tween are kept.
    core->setter = [rect](float value) { rect->AnchoredPosition.x = value; };
    core->to = x;
    return Tween(Register(core, &target, duration));
}

Tween Tweens::ShakePosition(GameObject& target, double duration, Vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    auto core = std::make_shared<Detail::ShakeTween>();
    GameObject* object = &target;
    core->getter = [object]() { return object->LocalPosition(); };
    core->setter = [object](Vec3 value) { object->SetLocalPosition(value); };
    core->strength = strength;
    core->vibrato = std::max(1, vibrato);
    // At 180 the next offset may point anywhere; 0 takes the straight-line branch in OnStart.
    core->randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    Register(core, &target, duration);
    // Must follow Register, because Add writes the default ease over whatever is set.
    core->ease = Ease::Linear;
    return Tween(core);
}

// There is no getter, so `from` stays as given. `setter` must not be empty, since calling an empty
// std::function throws. Without a link, whatever the setter refers to must outlive the tween.
Tween Tweens::Float(float from, float to, double duration, std::function<void(float)> setter,
                    const Object* link) {
    auto core = std::make_shared<Detail::FloatTween>();
    core->from = from;
    core->to = to;
    core->setter = std::move(setter);
    return Tween(Register(core, link, duration));
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<Detail::SequenceCore>();
    // An empty sequence has length 0 and, without a delay, completes in its first tween phase, so
    // add the steps before that. It starts with no links of its own; the children's are checked as
    // it reaches them.
    Detail::TweenSystem::Get().Add(core);
    return Sequence(core);
}

namespace {

// The ids a tween of this object may be linked to: the object and its components.
bool Animates(const Detail::TweenCore& tween, const GameObject& target) {
    if (tween.IsLinkedTo(target.Id())) {
        return true;
    }
    for (const auto& component : target.Components()) {
        if (tween.IsLinkedTo(component->Id())) {
            return true;
        }
    }
    return false;
}

// One matching child at any depth is enough for the whole sequence to count as animating the
// target.
bool AnimatesDeep(const Detail::TweenCore& tween, const GameObject& target) {
    if (Animates(tween, target)) {
        return true;
    }
    if (tween.isSequence) {
        for (const auto& item : static_cast<const Detail::SequenceCore&>(tween).items) {
            if (item.tween && AnimatesDeep(*item.tween, target)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int Tweens::KillTweensOf(const GameObject& target, bool complete) {
    int killed = 0;
    // By index up to the count at the start: completing callbacks may add tweens, which stay.
    const auto& tweens = Detail::TweenSystem::Get().All();
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Detail::TweenCore* tween = tweens[i].get();
        // The flags are read at each turn, because a completing callback may have ended later
        // entries. Children are skipped, as their sequence is tested for them.
        if (!tween->killed && !tween->completed && !tween->inSequence && AnimatesDeep(*tween, target)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll() {
    for (const auto& tween : Detail::TweenSystem::Get().All()) {
        // Sets the flag without calling Kill, so no callbacks run that could grow the list during
        // this loop.
        tween->killed = true;
    }
}

int Tweens::ActiveCount() {
    const auto& tweens = Detail::TweenSystem::Get().All();
    // Paused tweens count. The links are checked too, since a tween of a destroyed object is not
    // marked killed until a tween phase meets it.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) {
        return !t->killed && !t->completed && !t->inSequence && t->LinksAlive();
    }));
}

void Tweens::SetCapacity(int tweens, int sequences) {
    // One list holds both kinds, so 200 and 50 reserve 250 places.
    Detail::TweenSystem::Get().Reserve(static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

void Tweens::SetDefaultEase(Ease ease) {
    Detail::TweenSystem::Get().SetDefaultEase(ease);
}

Ease Tweens::DefaultEase() {
    return Detail::TweenSystem::Get().DefaultEase();
}

}  // namespace Engine
