#pragma once

#include <memory>

#include "logic/levels/TileSharedData.h"
#include "logic/tiles/Tile.h"
#include "platform/services/Vector.h"

class ObjectiveDestination;
class RunContext;

// The visible object of one model tile, as the board logic sees it. It keeps the tile's data, the
// click gate and the tile-event handlers; the animations are the concrete views' (engine components
// in the game, small recording views in the scenario runner and tests).
class TileView {
public:
    // A view of no run yet: it takes no clicks and raises nothing until UseRun.
    TileView() = default;
    explicit TileView(RunContext& run) : run(&run) {}
    virtual ~TileView();
    // A copy (a pooled view made from a template) starts unbound, with nothing subscribed, in the
    // template's run.
    TileView(const TileView& other) : run(other.run) {}
    TileView& operator=(const TileView&) = delete;

    // The run whose board this view shows; set before the view is enabled.
    void UseRun(RunContext& newRun) { run = &newRun; }
    RunContext* Run() const { return run; }

    int Row() const { return data ? data->Row() : 0; }
    int Column() const { return data ? data->Column() : 0; }
    const TileSharedData* SharedData() const { return sharedData; }
    const MatchCore::TilePtr& TileData() const { return data; }
    bool IsMatchChecked = false;

    // Binds the view to a model tile and its art; subscribes to the tile's three notices.
    virtual void Init(const TileSharedData* sharedData, MatchCore::TilePtr data);
    // The enabled and disabled steps: subscribe to / leave the run's TilesPositionUpdate and the
    // tile's notices.
    virtual void OnEnabled();
    virtual void OnDisabled();

    virtual void Shake() {}
    virtual void OnClick() = 0;
    virtual void Highlight(bool state) = 0;
    virtual void PlayMoveToPositionAnimation() = 0;
    virtual void PlayCrushAnimation() = 0;
    virtual void PlayFlyAnimation(const Platform::Vec3& destination) = 0;
    virtual void PlaySuperElementCreationAnimation() = 0;
    virtual void PlaySuperElementExplosionAnimation() = 0;
    virtual void PlayDisappearingAnimation();

    // A touch reached this view: the gates of game state, tutorial and moves, then OnClick.
    void Click();
    // Crush in place.
    void Disappear();
    // Fly to an objective's entry.
    void DisappearWithFly(const Platform::Vec3& destination);
    // Fly to the entry's position, and tell the entry when the flight starts and when it lands.
    void DisappearWithFly(ObjectiveDestination& destination);

    void OnTilesPositionUpdate() { PlayMoveToPositionAnimation(); }
    void OnViewUpdate() { PlayDisappearingAnimation(); }
    void OnSuperElementCreation() { PlaySuperElementCreationAnimation(); }
    void OnSuperElementExplosion() { PlaySuperElementExplosionAnimation(); }

protected:
    void UnsubscribeTile();
    // Binds the view to a tile without hearing any of the tile's notices (a view the run moves and
    // sends off itself).
    void Bind(const TileSharedData* newSharedData, MatchCore::TilePtr newData);
    // The concrete views call this when their fly ends: the entry the view flew to learns it landed.
    void FlyLanded();
    // A leaving view is no longer selected: the run's TileDeselected.
    void LeaveSelection();

    const TileSharedData* sharedData = nullptr;
    MatchCore::TilePtr data;

private:
    RunContext* run = nullptr;
    // The tile and the hub notification this view is subscribed to (kept to leave the same objects).
    MatchCore::TilePtr subscribedTile;
    ScopedSubscription positionUpdate;
    // The entry of the flight under way, if it asked to hear of the landing.
    ObjectiveDestination* flyTarget = nullptr;
};
