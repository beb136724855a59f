#pragma once

// A float range that values are pulled into.
struct ClampedFloat {
    float min = 0;
    float max = 0;

    // `min` below the range, `max` above it, else the value itself.
    float GetClamped(float value) const {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
};
