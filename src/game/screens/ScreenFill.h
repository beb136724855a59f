#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

// Sizes an element stretched over its root canvas so that it covers the whole window, also the
// edges under a notch or a home bar outside the canvas's safe area, keeping the reference's shape
// (a full-screen picture is not distorted, only cropped). Follows the window as it changes size.
class ScreenFill : public Engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    Engine::PixelSize applied;
};
