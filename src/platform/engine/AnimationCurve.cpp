/*
 * Evaluates a curve by finding the two keys around a time and blending their values and facing
 * tangents. The constructor and AddKey both keep the keys in time order, which the binary search
 * in Evaluate relies on.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyList) : keys(std::move(keyList)) {
    // Stable, so keys sharing a time keep their given order, which decides the value on each side
    // of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, 0, slope}, {time1, value1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    // From (0, 0) to (1, 10), time 0.25 gives 1.5625, well below the straight line's 2.5.
    return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserts after keys of equal time, matching the order the stable sort keeps.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.Time,
                               [](float time, const Keyframe& k) { return time < k.Time; });
    keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().Time) {
        return keys.front().Value;
    }
    if (time >= keys.back().Time) {
        return keys.back().Value;
    }
    // The end checks above leave a time strictly between the first and last keys, so `right` is
    // neither begin() nor end() and both dereferences are valid.
    auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.Time - k0.Time;
    if (span <= 0) {
        return k1.Value;
    }
    // An infinite tangent would turn the blend below into infinity or NaN, so the left value holds
    // until the next key's time.
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) {
        return k0.Value;  // a stepped segment
    }
    // Cubic Hermite with the tangents scaled to the segment's length.
    const float s = (time - k0.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

}  // namespace Engine
