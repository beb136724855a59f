#pragma once

#include <cstdint>

namespace Engine {

// The standard easing formulas. Each maps a time fraction 0..1 to a progress fraction (0 at 0, 1 at 1;
// the back, elastic curves overshoot in between).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

const char* ToString(Ease ease);

// The eased fraction for time fraction `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace Engine
