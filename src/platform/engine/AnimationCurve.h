#pragma once

#include <vector>

namespace Engine {

// One key of a curve: a value at a time, with the slopes on its left (In) and right (Out).
// An infinite tangent makes the segment a step.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

// A float curve as game editors store them: keys with tangents, cubic Hermite between neighbouring
// keys, constant before the first key and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points.
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat tangents at both ends (smooth start and stop).
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Keys are kept sorted by time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    // The curve's value at `time` (0 for a curve without keys).
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace Engine
