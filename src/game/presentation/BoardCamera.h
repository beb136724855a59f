#pragma once

#include <vector>

#include "logic/presentation/BoardFit.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/SpriteRenderer.h"

class RunContext;

// Frames the board: the camera shows the level's board as large as the layout allows on the screen it
// has (BoardFit, BoardLayout), refitted when the window changes shape, and keeps the world in step with
// the interface canvas. World sprites that
// must cover the whole view (the background, faders) are sized to it.
class BoardCamera : public Engine::Component {
public:
    explicit BoardCamera(RunContext& run) : run(run) {}

    Engine::Camera* camera = nullptr;
    BoardLayout layout;
    std::vector<Engine::SpriteRenderer*> covers;

    const BoardFitResult& Fit() const { return fit; }
    // True while the screen is wide enough for the HUD beside the board.
    bool Wide() const { return wide; }
    // The board's left edge on the interface canvas (canvas pixels from the left).
    float BoardLeft() const { return boardLeft; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    BoardFitResult fit;
    Engine::PixelSize applied;
    Engine::ScreenInsets appliedInsets;
    bool wide = false;
    float boardLeft = 0;

    RunContext& run;
};
