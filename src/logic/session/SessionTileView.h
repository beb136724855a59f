#pragma once

#include <vector>

#include "logic/presentation/TileView.h"
#include "platform/services/Events.h"

class SessionTileView;

// What a run's views are told of their run besides its context, set when the run is built: its tap
// rule, whether a tap asks for its sound, where a shake is reported, and the run's list of
// switched-off views a view joins when it is switched off.
struct SessionViewSetup {
    bool BlastRule = true;
    bool TapSound = false;
    SimpleEvent<TileView*>* Shaken = nullptr;
    std::vector<SessionTileView*>* Idle = nullptr;
};

// The view of one tile in a level run without a scene: nothing is drawn, but it keeps the cell it
// is shown at (its tile's cell as of the last position update: a removed tile's view stays there
// until it is told to go), whether it is selected and whether it still takes taps. Its clicks go
// through the base class's gates exactly as a scene view's.
class SessionTileView : public TileView {
public:
    // `setup` belongs to the run and outlives its views; `slot` is the view's place in the run's list.
    SessionTileView(RunContext& run, const SessionViewSetup& setup, int slot)
        : TileView(run), setup(&setup), slot(slot) {}

    int Slot() const { return slot; }

    int ShownRow() const { return shownRow; }
    int ShownColumn() const { return shownColumn; }
    bool IsAlive() const { return alive; }
    bool IsSelected() const { return selected; }
    int ShakeCount() const { return shakes; }

    // Takes a tile from the pool: bound to it, shown at its cell, touchable; the tile keeps the
    // view's slot.
    void Spawn(MatchCore::TilePtr tile);
    // Back to the pool without an animation: joins the run's switched-off views.
    void SwitchOff();
    // The tile's cell is where the view is now shown (the run's position update).
    void MoveToCell();

    void OnClick() override;
    void Highlight(bool state) override { selected = state; }
    void Shake() override;
    void PlayMoveToPositionAnimation() override { MoveToCell(); }
    void PlayCrushAnimation() override { SwitchOff(); }
    void PlayFlyAnimation(const Platform::Vec3&) override { SwitchOff(); }
    void PlaySuperElementCreationAnimation() override {}
    void PlaySuperElementExplosionAnimation() override {}

private:
    void RequestTapSound() const;

    const SessionViewSetup* setup;
    int slot;
    int shownRow = 0;
    int shownColumn = 0;
    bool alive = false;
    bool selected = false;
    int shakes = 0;
};
