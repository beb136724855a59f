#pragma once

#include <cstdint>

// An integer range that values are pulled into.
struct ClampedInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    // `min` below the range, `max` above it, else the value itself.
    std::int32_t GetClamped(std::int32_t value) const {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
};
