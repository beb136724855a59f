#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"

class BoardCamera;

// Moves the top bar with the screen's shape: across the top while the screen is upright, into the
// column at the left while it is wide enough for the HUD beside the board (the board camera decides).
class HudPlacement : public Engine::Component {
public:
    Engine::RectTransform* bar = nullptr;
    const BoardCamera* boardCamera = nullptr;
    float barHeight = 260;
    float columnWidth = 1080;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool wide);

    bool placed = false;
    bool wideApplied = false;
};
