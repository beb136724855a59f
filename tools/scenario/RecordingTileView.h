#pragma once

#include <functional>
#include <string>

#include "logic/presentation/TileView.h"

namespace Scenario {

// A headless tile view: no drawing, but it keeps where it is shown, whether it is selected and
// whether it still takes taps, and reports its notices as event lines.
class RecordingTileView : public TileView {
public:
    using Printer = std::function<void(const std::string&)>;

    explicit RecordingTileView(Printer print) : print(std::move(print)) {}

    // Where the view is drawn: its tile's cell as of the last move (a removed tile's view stays).
    int ShownRow() const { return shownRow; }
    int ShownColumn() const { return shownColumn; }
    bool IsTouchable() const { return touchable; }
    bool IsAlive() const { return alive; }
    bool IsSelected() const { return selected; }
    int ShakeCount() const { return shakes; }

    void Spawn(const TileSharedData* shared, MatchCore::TilePtr tile);

    void OnClick() override;
    void Highlight(bool state) override { selected = state; }
    void Shake() override;
    void PlayMoveToPositionAnimation() override;
    void PlayCrushAnimation() override;
    void PlayFlyAnimation(const Platform::Vec3& destination) override;
    void PlaySuperElementCreationAnimation() override;
    void PlaySuperElementExplosionAnimation() override;

    // The tap rule's views keep a selection highlight; the blast rule's do not.
    bool TapRule = false;

private:
    void SwitchOff();

    Printer print;
    int shownRow = 0;
    int shownColumn = 0;
    bool touchable = false;
    bool alive = false;
    bool selected = false;
    int shakes = 0;
};

}  // namespace Scenario
