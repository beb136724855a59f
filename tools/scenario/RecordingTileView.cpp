/*
 * Stands in for a drawn tile: animation calls finish at once, changing flags or the shown cell or
 * printing a line. Spawn brings a view to life, and the crush and fly calls retire it through
 * SwitchOff. Taps go out as game events, with TapRule deciding whether a selection can be taken
 * back.
 */
#include "RecordingTileView.h"

#include "logic/audio/AudioPlayer.h"
#include "logic/board/EventLines.h"
#include "logic/core/GameEvents.h"

namespace Scenario {

// The shown cell is read from `data`, so this has to follow Init.
void RecordingTileView::Spawn(const TileSharedData* shared, MatchCore::TilePtr tile) {
    alive = true;
    touchable = true;
    OnEnabled();
    Init(shared, std::move(tile));
    shownRow = data->Row();
    shownColumn = data->Column();
}

// Under the tap rule a second tap deselects. The highlight changes before the event goes out, so
// listeners already see the new state.
void RecordingTileView::OnClick() {
    if (TapRule && selected) {
        Highlight(false);
        AudioPlayer::PlaySound(SoundEvent::TileTap);
        GameEvents::TileDeselected->Invoke(this);
        return;
    }
    if (TapRule) {
        Highlight(true);
    }
    AudioPlayer::PlaySound(SoundEvent::TileTap);
    GameEvents::TileSelected->Invoke(this);
}

void RecordingTileView::Shake() {
    if (TapRule) {
        return;
    }
    ++shakes;
    print("shake " + std::to_string(data->Row()) + " " + std::to_string(data->Column()));
}

// Until this call the view still reports its old cell, even if the tile's own row and column have
// changed.
void RecordingTileView::PlayMoveToPositionAnimation() {
    shownRow = data->Row();
    shownColumn = data->Column();
}

void RecordingTileView::PlayCrushAnimation() {
    touchable = false;
    SwitchOff();
}

void RecordingTileView::PlayFlyAnimation(const Platform::Vec3&) {
    touchable = false;
    SwitchOff();
}

void RecordingTileView::PlaySuperElementCreationAnimation() {
    print(EventLines::SuperLine("super", *data));
}

void RecordingTileView::PlaySuperElementExplosionAnimation() {
    print(EventLines::SuperLine("fire", *data));
}

void RecordingTileView::SwitchOff() {
    alive = false;
    selected = false;
    OnDisabled();
}

}  // namespace Scenario
