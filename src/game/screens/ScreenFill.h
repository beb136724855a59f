#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

// Sizes an element stretched over its root canvas so that it covers the whole window, also the
// strips that letterboxing leaves beside or above the reference canvas, keeping the canvas's shape
// (a full-screen picture is not distorted, only cropped). Follows the window as it changes size.
class ScreenFill : public Engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    Engine::PixelSize applied;
};
