#pragma once

#include <functional>

#include "platform/engine/Ease.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Tween.h"

namespace Engine {

class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;

// Makes tweens. Start values are read when a tween starts playing (after its delay, or when its
// sequence reaches it), so appended steps continue from where the previous ones left the object.
class Tweens {
public:
    // World position, local position, local scale of an object.
    static Tween Move(GameObject& target, Vec3 to, double duration);
    static Tween LocalMove(GameObject& target, Vec3 to, double duration);
    static Tween Scale(GameObject& target, Vec3 to, double duration);
    static Tween Scale(GameObject& target, float uniform, double duration);
    // Alpha of a sprite or of a user-interface image or label.
    static Tween Fade(SpriteRenderer& target, float alpha, double duration);
    static Tween Fade(Graphic& target, float alpha, double duration);
    // The anchored x of a user-interface rectangle.
    static Tween AnchorPosX(RectTransform& target, float x, double duration);
    // Shakes the local position around its start: `vibrato` oscillations per second, each offset at
    // most `strength` per axis, its direction turned by up to `randomness` degrees (0: back and forth
    // along one line), rounded to whole units with `snapping`, shrinking to nothing with `fadeOut`.
    // It always ends exactly at the start position. Linear unless eased otherwise.
    static Tween ShakePosition(GameObject& target, double duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    // Any float, from `from` to `to`, handed to `setter`; linked to `link` when given.
    static Tween Float(float from, float to, double duration, std::function<void(float)> setter,
                       const Object* link = nullptr);
    static Sequence NewSequence();

    // Kills every tween animating this object (its transform, or a renderer on it); returns how many.
    static int KillTweensOf(const GameObject& target, bool complete = false);
    // Kills everything.
    static void KillAll();
    // Tweens and sequences now playing or waiting (top level, sequences count as one).
    static int ActiveCount();
    // A hint of how many tweens and sequences will play at once; storage is reserved for them.
    static void SetCapacity(int tweens, int sequences);
    // The ease of new tweens that set none (default OutQuad).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
};

}  // namespace Engine
