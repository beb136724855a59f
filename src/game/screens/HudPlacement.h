#pragma once

#include <string>
#include <vector>

#include "game/screens/UprightPlace.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

class BoardCamera;
class BoardFrameRow;
class ObjectiveViewSpawner;

// Lays the HUD out for the screen's shape: the top bar across the top while the screen is upright, and
// while it is wide enough for the HUD beside the board (the board camera decides) a column left of the
// board with the bar's pieces stacked in it and the objectives under them, each large enough for a
// finger and for the eye on a phone held sideways. The upright places are the ones the HUD was built
// with.
class HudPlacement : public Engine::Component {
public:
    // One piece of the bar and its place in the column: from the column's top centre (y up), its size
    // (zero: as built), its scale and, for a label, its text size (a label's text does not follow the
    // scale).
    struct Spot {
        Engine::RectTransform* rect = nullptr;
        Engine::Label* label = nullptr;
        Platform::Vec2 position;
        Platform::Vec2 size;
        float scale = 1;
        float fontSize = 0;
    };

    Engine::RectTransform* bar = nullptr;
    Engine::Image* barImage = nullptr;
    std::string columnSprite;
    const BoardCamera* boardCamera = nullptr;
    std::vector<Spot> spots;
    Platform::Vec2 columnSize{900, 1500};
    float top = 40;  // from the safe top edge to the column's top
    float margin = 40;

    // The objectives' row: off the board's frame into the column, entries grown and in lines.
    Engine::RectTransform* objectives = nullptr;
    BoardFrameRow* objectivesOnFrame = nullptr;
    ObjectiveViewSpawner* objectiveEntries = nullptr;
    Platform::Vec2 objectivesPosition{0, -1250};  // the row's middle, from the column's top centre
    float objectivesWidth = 860;
    int objectivesPerRow = 3;
    float objectivesScale = 1.3f;

    bool Wide() const { return wideApplied; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool wide, float boardLeft);

    bool placed = false;
    bool wideApplied = false;
    float boardLeftApplied = 0;
    std::string barSprite;
    UprightPlace barUpright;
    std::vector<UprightPlace> spotsUpright;
    UprightPlace objectivesUpright;
    int objectivesPerRowUpright = 0;
    float objectivesScaleUpright = 1;
};
