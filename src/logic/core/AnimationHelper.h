#pragma once

// The stagger added to every fly of a matched tile to its objective, so the tiles of one match
// arrive one after another: 0.1, 0.3, 0.6 s in turn, shared by all views of one run.
class AnimationHelper {
public:
    float GetValue() {
        const float value = values[amount];
        amount = (amount + 1) % 3;
        return value;
    }

private:
    int amount = 0;
    static constexpr float values[3] = {0.1f, 0.3f, 0.6f};
};
