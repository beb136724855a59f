#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class BoardCamera;
class RunContext;

// Draws the board's cells under the tiles: a cell plate for every holding cell, a plate of another
// floor for glass cells and block art on blocks; and the frame along the board's top edge, drawn over the
// tiles that drop in from above, so they come out from under it. Made once, before the first frame,
// from the model. While the screen is wide the objectives are off the frame, in the HUD's column: the
// frame goes, and tiles are seen dropping in from above.
class BoardBackdrop : public Engine::Component {
public:
    explicit BoardBackdrop(RunContext& run) : run(run) {}

    std::string cellSprite;
    std::string glassSprite;
    std::string blockSprite;
    int sortOrder = 0;
    // Blocks' draw order; above the tiles' so a tile passing a block goes behind it (below 0: just
    // above the cells).
    int blockSortOrder = -1;
    // The top frame: a middle piece stretched over the board's width and an end piece at each side
    // (the right one mirrored), frameCells cells high, its lower edge on the board's top edge.
    std::string frameSprite;
    std::string frameEndSprite;
    float frameCells = 1.0f;
    int frameSortOrder = 14;
    const BoardCamera* boardCamera = nullptr;

    // True while the frame is drawn over the board's top edge.
    bool FrameShown() const { return frameShown; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ShowFrame(bool shown);

    std::vector<Engine::GameObject*> frame;
    bool frameShown = true;
    RunContext& run;
};
