#pragma once

// A point or offset in world space (x to the right, y up).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
