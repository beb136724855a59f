#pragma once

#include <unordered_map>
#include <vector>

#include "game/screens/UprightPlace.h"
#include "platform/engine/Component.h"
#include "platform/engine/Label.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/RectTransform.h"

class ObjectiveViewSpawner;

// Lays a screen's pieces out again while the canvas is wide (a phone held sideways, a wide window):
// each piece hangs from its wide anchor at its wide place, at its wide size, grown by its scale with
// the texts in it (a label's text does not follow the scale, so the texts are grown here; those of
// objective entries are their row's, see Entries); upright, every piece is back where it was built.
// Put it on an object that stays active under the root canvas, so a panel opened later is already laid
// out for the screen it opens on. The first layout is made in the first frame, after every start step,
// so texts added at the start are grown too.
class WideLayout : public Engine::Component {
public:
    struct Spot {
        Engine::RectTransform* rect = nullptr;
        Platform::Vec2 anchor{0.5f, 0.5f};  // of the parent, y up
        Platform::Vec2 position;            // from the anchor, y up
        Platform::Vec2 size;                // zero: as built
        float scale = 1;
        bool moves = true;  // false: grows where it is (a piece its own component moves)
    };
    // Rows of objectives made when their panel opens: their entries grow as their panel does.
    struct Entries {
        ObjectiveViewSpawner* spawner = nullptr;
        float scale = 1;
    };

    std::vector<Spot> spots;
    std::vector<Entries> entries;
    // The canvas width from which the wide places hold (the game's board has the HUD beside it there).
    float wideFrom = 2080;

    bool Wide() const { return wideApplied; }
    // True when a canvas of this width is laid out wide.
    bool WideFor(float canvasWidth) const { return canvasWidth >= wideFrom; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool wide);

    bool placed = false;
    bool wideApplied = false;
    // The screen and insets the last look at the canvas was made for, and whether one was found
    // (until then it is looked for every frame).
    bool onCanvas = false;
    Engine::PixelSize seenScreen;
    Engine::ScreenInsets seenInsets;
    std::vector<UprightPlace> upright;
    std::vector<float> entriesUpright;
    std::unordered_map<const Engine::Label*, float> uprightFonts;
};
