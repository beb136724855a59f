#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"

class BoardCamera;

// Moves the top bar with the screen's shape: across the top while the screen is upright, into the
// column at the left while it is wide enough for the HUD beside the board (the board camera decides),
// there as large as the room beside the board allows, up to largestScale.
class HudPlacement : public Engine::Component {
public:
    Engine::RectTransform* bar = nullptr;
    const BoardCamera* boardCamera = nullptr;
    float barHeight = 260;
    float columnWidth = 1080;
    float largestScale = 1.5f;
    float margin = 40;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool wide, float boardLeft);

    bool placed = false;
    bool wideApplied = false;
    float boardLeftApplied = 0;
};
