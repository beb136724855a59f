#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class RunContext;

// Keeps a user-interface row on the frame above the board: centred on it, as wide as the board, and
// scaled down when the frame is lower than the row's contents. The row's parent must be a root canvas.
class BoardFrameRow : public Engine::Component {
public:
    explicit BoardFrameRow(RunContext& run) : run(run) {}

    float frameCells = 1;       // the frame's height, in tiles
    float contentHeight = 130;  // reference pixels the row's contents need at full size
    float margin = 8;           // kept free inside the frame on each side
    bool onFrame = true;        // false while another layout has the row elsewhere

    // Places the row now (also done at the start and whenever the board's place on screen moves).
    void Place();

protected:
    void Start() override { Place(); }
    void LateUpdate() override;

private:
    Platform::Vec2 lastScreen{-1, -1};
    Platform::Vec2 lastTopLeft{};

    RunContext& run;
};
