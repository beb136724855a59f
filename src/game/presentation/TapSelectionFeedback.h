#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/services/Events.h"

class TileView;
class RunContext;

// What the tap rule's selection looks like beyond each tile: "n / 3" while tiles are picked, and a
// tap on another colour shakes off the tiles it drops, with a soft "wrong" sound. It follows the
// selection by the same notifications the selector reads and decides nothing itself.
class TapSelectionFeedback : public Engine::Component {
public:
    explicit TapSelectionFeedback(RunContext& run) : run(run) {}

    // A badge on the interface canvas, shown over the last picked tile while one or two are picked.
    Engine::GameObject* counter = nullptr;
    Engine::Label* countText = nullptr;
    int needed = 3;
    float aboveTile = 0.62f;  // the badge's height over the tile's centre, in tiles

    int Picked() const { return static_cast<int>(picked.size()); }

protected:
    void Awake() override;
    void Start() override { Show(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnTileSelected(TileView* const& view);
    void OnTileDeselected(TileView* const& view);
    void Show();
    void Follow();

    std::vector<TileView*> picked;
    ScopedSubscription selected;
    ScopedSubscription deselected;

    RunContext& run;
};
